tintora_test(canvas_test CanvasTest.cpp)

# On screens of 2 and 1.5 device pixels to the pixel.
tintora_test(canvas_device_pixels_test CanvasDevicePixelsTest.cpp)
set_tests_properties(canvas_device_pixels_test PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
add_test(NAME canvas_device_pixels_1_5_test COMMAND canvas_device_pixels_test)
set_tests_properties(canvas_device_pixels_1_5_test PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1.5")
tintora_window_test(device_pixels_window_test device_pixels_window.sh SCREEN 1920x1080)
set_tests_properties(device_pixels_window_test PROPERTIES TIMEOUT 300)
