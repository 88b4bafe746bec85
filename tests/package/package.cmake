find_program(FAKEROOT fakeroot REQUIRED)
find_program(MAN man REQUIRED)
add_test(NAME package_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_CPACK_COMMAND} $<TARGET_FILE:tintora_app>
                 ${PROJECT_SOURCE_DIR}/assets/palette.bmp)
