tintora_test(swatches_test SwatchesTest.cpp)
