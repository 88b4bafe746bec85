find_program(READELF readelf REQUIRED)
add_test(NAME run_paths_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_paths.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:tintora_app>
                 ${READELF})
