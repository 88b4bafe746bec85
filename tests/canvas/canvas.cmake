tintora_test(picture_test PictureTest.cpp)
tintora_test(canvas_test CanvasTest.cpp)
