tintora_test(view_keys_test ViewKeysTest.cpp)
tintora_test(status_line_test StatusLineTest.cpp)
