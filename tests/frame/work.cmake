tintora_test(long_work_test LongWorkTest.cpp)
