# GoogleTest for the WebAssembly build, and how its test programs are registered. Each test
# program is a .js loader beside its .wasm, run under node (the emulator).
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSources.cmake)

# A test program is one test, as under Wine. The cases named in VELDRANA_NEEDS_EXTENDED_<target>
# are left out of it and each run as a test of its own that must fail, labelled
# "needs-extended": they expect the x87 extended type's results, and WebAssembly's long double
# is binary128. A case that starts to pass (or a name that matches no case) fails its test, so
# the list cannot outlive the reason for it.
function(gtest_discover_tests target)
    set(known ${VELDRANA_NEEDS_EXTENDED_${target}})
    if(NOT known)
        add_test(NAME ${target} COMMAND ${target})
        return()
    endif()
    list(JOIN known ":" filter)
    add_test(NAME ${target} COMMAND ${target} --gtest_filter=-${filter})
    foreach(case IN LISTS known)
        add_test(NAME ${target}.${case} COMMAND ${target} --gtest_filter=${case})
        set_tests_properties(${target}.${case} PROPERTIES WILL_FAIL TRUE LABELS needs-extended)
    endforeach()
endfunction()
