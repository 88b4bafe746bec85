tintora_test(stamp_test StampTest.cpp)
tintora_test(sea_test SeaTest.cpp)
tintora_test(sea2_test Sea2Test.cpp)
tintora_test(scratch_file_test ScratchFileTest.cpp)
