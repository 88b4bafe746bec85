tintora_test(accessibility_test AccessibilityTest.cpp)

# On a real accessibility bus, on an X server of its own.
add_executable(accessibility_events_test ${CMAKE_CURRENT_LIST_DIR}/AccessibilityEventsTest.cpp)
target_link_libraries(accessibility_events_test PRIVATE tintora_test_main)
target_include_directories(accessibility_events_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${tests_root})
add_test(NAME accessibility_events_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../support/own_display.sh 1280x1024
                 bash ${CMAKE_CURRENT_LIST_DIR}/../support/accessibility_bus.sh
                 $<TARGET_FILE:accessibility_events_test>)
tintora_window_test(accessibility_bus_window_test accessibility_bus_window.sh)
