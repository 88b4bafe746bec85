tintora_test(batch_test BatchTest.cpp)
