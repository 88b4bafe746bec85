tintora_test(file_menu_test FileMenuTest.cpp)
