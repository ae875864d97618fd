# The WebAssembly tree, built with Debian's Emscripten and tested under node:
#   emcmake cmake -S . -B build/web -DVELDRANA_NATIVE_BUILD_DIR=$PWD/build
#   cmake --build build/web && (cd build/web && ctest)
# It holds the platform-free core, veldrana-sim and their tests, and the browser front-end
# (web/): the window as one page, veldrana.html. The node veldrana-sim is compared with the
# Linux one of VELDRANA_NATIVE_BUILD_DIR.

# Exceptions are off by default in emcc, and GoogleTest and the chart's axis refusal throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions
                 # main's return value becomes node's exit status, which ctest reads.
                 -sEXIT_RUNTIME=1
                 -sALLOW_MEMORY_GROWTH=1)

# node 20 refuses the flag of emcmake's own emulator, and without --no-experimental-fetch the
# loader fetches its .wasm as a URL, which a file path is not.
find_program(VELDRANA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDRANA_NODE} --no-experimental-fetch)
# emcc's linker runs JavaScript tools that load Debian's node modules (acorn), which a node
# not built by Debian does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# libc++ here has no floating-point std::to_chars: numbertext writes its digits with fmt
# (header-only). Only fmt's own folder is put on the include path; the host's /usr/include
# would shadow the WebAssembly C library's headers.
find_path(VELDRANA_FMT_INCLUDE_DIR fmt/format.h PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELDRANA_FMT_INCLUDE_DIR)
    message(FATAL_ERROR "fmt's headers are not in /usr/include (Debian: apt-get install libfmt-dev)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fmt-include)
file(CREATE_LINK ${VELDRANA_FMT_INCLUDE_DIR}/fmt ${CMAKE_BINARY_DIR}/fmt-include/fmt SYMBOLIC)
add_library(veldrana_fmt INTERFACE)
target_include_directories(veldrana_fmt SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/fmt-include)
target_compile_definitions(veldrana_fmt INTERFACE FMT_HEADER_ONLY)

set(VELDRANA_QT OFF)
add_subdirectory(simulation)
add_subdirectory(numbertext)
add_subdirectory(chart)
add_subdirectory(form)
add_subdirectory(water)
add_subdirectory(tools)
add_subdirectory(web)

# veldrana-sim runs under node as `node build/web/veldrana-sim.js ARGS`: NODERAWFS gives it the
# real files and standard streams, and one file holding its .wasm needs no fetch of a path.
set_target_properties(veldrana-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(veldrana-sim PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
if(VELDRANA_TESTS)
    enable_testing()
    add_subdirectory(tests)
    add_subdirectory(tests/web)
endif()
