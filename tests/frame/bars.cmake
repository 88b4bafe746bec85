tintora_test(bars_test BarsTest.cpp)
