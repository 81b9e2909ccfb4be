# What every Windows program and test of the build shares.

# pelwick_program(name [SHARED] sources...): a program (or with SHARED a
# DLL) of the tree's width, in bin/, with the C and C++ run-times linked
# in, so that it runs under Wine or on Windows with no MinGW file beside it.
function(pelwick_program name)
    cmake_parse_arguments(PROGRAM "SHARED" "" "" ${ARGN})
    if(PROGRAM_SHARED)
        add_library(${name} SHARED ${PROGRAM_UNPARSED_ARGUMENTS})
        set_target_properties(${name} PROPERTIES PREFIX "")
    else()
        add_executable(${name} ${PROGRAM_UNPARSED_ARGUMENTS})
    endif()
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# pelwick_wine_test(name [TIMEOUT seconds] [COST weight]
#                   [ENVIRONMENT VAR=value...] COMMAND command...): a test
# that runs Windows programs, in bin/, once the Wine pool's template prefix
# stands.  In the 64-bit tree its name takes PELWICK_TEST_SUFFIX.  A long
# one carries a COST, so that CTest starts it first on a first run too,
# before its own timings of a run stand in for it.
function(pelwick_wine_test name)
    cmake_parse_arguments(TEST "" "TIMEOUT;COST" "ENVIRONMENT;COMMAND" ${ARGN})
    if(NOT TEST_TIMEOUT)
        set(TEST_TIMEOUT 300)
    endif()
    set(full_name ${name}${PELWICK_TEST_SUFFIX})
    add_test(NAME ${full_name} COMMAND ${TEST_COMMAND} WORKING_DIRECTORY ${PELWICK_BIN})
    set_tests_properties(${full_name} PROPERTIES TIMEOUT ${TEST_TIMEOUT} FIXTURES_REQUIRED wine)
    if(TEST_ENVIRONMENT)
        set_tests_properties(${full_name} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
    endif()
    if(TEST_COST)
        set_tests_properties(${full_name} PROPERTIES COST ${TEST_COST})
    endif()
endfunction()
