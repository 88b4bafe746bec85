# Its cases run in child processes that start Qt's threads but need no
# application object; not a core test, since Qt's threads are not instrumented.
add_executable(thread_start_test ${CMAKE_CURRENT_LIST_DIR}/ThreadStartTest.cpp)
target_link_libraries(thread_start_test PRIVATE tintora_frame tintora_test_printers GTest::gtest_main)
target_include_directories(thread_start_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_SOURCE_DIR} ${tests_root})
add_test(NAME thread_start_test COMMAND thread_start_test)
add_library(threads_run_out MODULE ${CMAKE_CURRENT_LIST_DIR}/ThreadsRunOut.cpp)
target_link_libraries(threads_run_out PRIVATE Qt6::Core)
tintora_window_test(thread_limit_window_test thread_limit_window.sh)
set_property(TEST thread_limit_window_test APPEND PROPERTY
             ENVIRONMENT "THREADS_RUN_OUT=$<TARGET_FILE:threads_run_out>")
