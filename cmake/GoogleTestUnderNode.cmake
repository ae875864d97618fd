# GoogleTest for the WebAssembly build, and how its test programs are registered. Each test
# program is a .js loader beside its .wasm, run under node (the emulator).
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSources.cmake)

# A test program is one test, as under Wine.
function(gtest_discover_tests target)
    add_test(NAME ${target} COMMAND ${target})
endfunction()
