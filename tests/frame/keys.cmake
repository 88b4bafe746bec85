tintora_test(keys_test KeysTest.cpp)
