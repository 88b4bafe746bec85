tintora_core_test(picture_file_test PictureFileTest.cpp)
# The test writes a 16-bit PNG larger than it would hold in memory, row by row,
# and JPEGs of as many scans as it likes.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
target_link_libraries(picture_file_test PRIVATE PNG::PNG JPEG::JPEG)
tintora_core_test(png_encode_test PngEncodeTest.cpp)
find_package(ZLIB REQUIRED)
target_link_libraries(png_encode_test PRIVATE ZLIB::ZLIB)
# It writes its fixtures of every format: GIF with giflib, interlaced PNG with libpng.
tintora_core_test(load_save_progress_test LoadSaveProgressTest.cpp)
find_package(GIF REQUIRED)
target_link_libraries(load_save_progress_test PRIVATE PNG::PNG GIF::GIF)
