tintora_test(view_keys_test ViewKeysTest.cpp)
