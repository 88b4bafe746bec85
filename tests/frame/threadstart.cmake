# Its cases run in child processes that start Qt's threads but need no
# application object; not a core test, since Qt's threads are not instrumented.
add_executable(thread_start_test ${CMAKE_CURRENT_LIST_DIR}/ThreadStartTest.cpp)
target_link_libraries(thread_start_test PRIVATE tintora_frame GTest::gtest_main)
target_include_directories(thread_start_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_SOURCE_DIR} ${tests_root})
add_test(NAME thread_start_test COMMAND thread_start_test)
tintora_window_test(thread_limit_window_test thread_limit_window.sh)
