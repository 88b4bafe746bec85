tintora_test(stamps_test stamps_test.cpp)
