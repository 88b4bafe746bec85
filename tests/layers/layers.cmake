add_test(NAME layers_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layers.sh ${PROJECT_SOURCE_DIR})
add_test(NAME layers_check_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layers_check.sh)
