# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need):
#   cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake
# The programs are linked statically: each .exe runs with no MinGW DLL beside it. Built tests
# run under Wine through scripts/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELDRANA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELDRANA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELDRANA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELDRANA_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW sysroot only, never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${VELDRANA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH VELDRANA_SOURCE_ROOT)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDRANA_SOURCE_ROOT}/scripts/wine-run.sh)
