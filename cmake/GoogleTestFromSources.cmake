# GoogleTest compiled here from Debian's sources (the googletest package) with the build's own
# compiler, for the cross builds that have no installed GoogleTest of their kind (MinGW-w64,
# Emscripten). Gives the usual GTest::gtest and GTest::gtest_main targets.
set(VELDRANA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
if(NOT EXISTS ${VELDRANA_GOOGLETEST_SOURCE}/googletest/src/gtest-all.cc)
    message(FATAL_ERROR "GoogleTest's sources are not in ${VELDRANA_GOOGLETEST_SOURCE} "
                        "(Debian: apt-get install googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELDRANA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
