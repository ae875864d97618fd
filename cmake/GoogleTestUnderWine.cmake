# GoogleTest for the MinGW build, and how its test programs are registered.
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSources.cmake)

# Test programs run under Wine (the emulator), where every start costs about a second. So a
# test program is one test here, run once, instead of one test per case; natively
# gtest_discover_tests would also run each program at build time to list its cases. The
# arguments after the target are those of GoogleTest's function, not needed here.
function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target})
endfunction()
