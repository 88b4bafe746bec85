# Saves over protected files, as an ordinary user; needs setfacl and setfattr.
find_program(SETFACL setfacl REQUIRED)
find_program(SETFATTR setfattr REQUIRED)
add_test(NAME protected_files_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/protected_files.sh $<TARGET_FILE:tintora_app>
                 ${CMAKE_CURRENT_LIST_DIR}/data ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(protected_files_test PROPERTIES SKIP_RETURN_CODE 77)
