tintora_test(clipboard_test ClipboardTest.cpp)
