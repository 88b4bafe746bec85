tintora_core_test(picture_file_test PictureFileTest.cpp)
# The test writes a 16-bit PNG larger than it would hold in memory, row by row.
find_package(PNG REQUIRED)
target_link_libraries(picture_file_test PRIVATE PNG::PNG)
