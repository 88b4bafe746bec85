tintora_core_test(stamps_test stamps_test.cpp)
