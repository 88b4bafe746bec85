tintora_test(canvas_test CanvasTest.cpp)
