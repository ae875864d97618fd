# GoogleTest for the MinGW build, and how its test programs are registered.
#
# No Windows build of GoogleTest is installed: it is compiled here from Debian's sources (the
# googletest package) with the cross compiler, giving the usual GTest::gtest and
# GTest::gtest_main targets.
set(VELDRANA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
if(NOT EXISTS ${VELDRANA_GOOGLETEST_SOURCE}/googletest/src/gtest-all.cc)
    message(FATAL_ERROR "GoogleTest's sources are not in ${VELDRANA_GOOGLETEST_SOURCE} "
                        "(Debian: apt-get install googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELDRANA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)

# Test programs run under Wine (the emulator), where every start costs about a second. So a
# test program is one test here, run once, instead of one test per case; natively
# gtest_discover_tests would also run each program at build time to list its cases. The
# arguments after the target are those of GoogleTest's function, not needed here.
function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target})
endfunction()
