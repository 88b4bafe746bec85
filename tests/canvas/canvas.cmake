tintora_test(picture_test PictureTest.cpp)
tintora_test(canvas_test CanvasTest.cpp)
tintora_test(history_test HistoryTest.cpp)
tintora_test(out_of_memory_test OutOfMemoryTest.cpp)
