include(GoogleTest)

# qv_add_test(NAME SOURCES file... LIBS target...): one GoogleTest executable whose
# tests ctest lists one by one; discovery runs before the tests, not at build time.
function(qv_add_test NAME)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
