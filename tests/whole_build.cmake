# The build's own tests: the wrapper, the kits with their real compilers,
# the package, the reproducible build and the pages, which stand on both
# DLLs.  The 32-bit tree holds them, and lists the 64-bit tree's tests with
# its own.

# The first program under Wine makes the pool's template prefix, which
# takes a while on a new machine; every Wine test waits for it.
add_test(NAME wine_prefix COMMAND ${wine_run} cmd /c exit 0)
set_tests_properties(wine_prefix PROPERTIES TIMEOUT 900 FIXTURES_SETUP wine)

# Every C and C++ source as .clang-format lays it out.
file(GLOB_RECURSE formatted_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
    ${CMAKE_SOURCE_DIR}/include/*.h ${CMAKE_SOURCE_DIR}/include/*.hpp ${CMAKE_SOURCE_DIR}/tests/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.c ${CMAKE_SOURCE_DIR}/examples/*.cpp
    ${CMAKE_SOURCE_DIR}/examples/*.h)
add_test(NAME source_format COMMAND clang-format --dry-run -Werror ${formatted_sources})
# The kits' titles, messages and style bits are the header's.
add_test(NAME kit_constants COMMAND ${DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/kits/kit_constants_test.py ${CMAKE_SOURCE_DIR})

# The wrapper itself: a hang is stopped, a killed wrapper cleaned up after.
pelwick_program(hang kits/hang.c)
target_link_libraries(hang PRIVATE kernel32)
pelwick_wine_test(wine_run_wrapper COST 30
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kits/rig_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})

# What reads outside input without the platform, under libFuzzer, built
# natively with clang: the picture checks and the names of the pictures
# made for a scale.  Each is fuzzed for a short while here (make fuzz for
# longer), and every kept regression case of the checks run once.
find_program(FUZZ_CLANG NAMES clang++ clang++-16 clang++-15 clang++-14 REQUIRED)
# pelwick_fuzz_target(name source): fuzz/name, and fuzz/name_coverage
# for the lines reached.
function(pelwick_fuzz_target name source)
    set(sources ${CMAKE_SOURCE_DIR}/src/picture/${source}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.cpp)
    set(binary ${CMAKE_BINARY_DIR}/fuzz/${name})
    add_custom_command(OUTPUT ${binary} ${binary}_coverage
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
        COMMAND ${FUZZ_CLANG} -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all ${sources}
            -o ${binary}
        COMMAND ${FUZZ_CLANG} -g -O1 -fsanitize=fuzzer -fprofile-instr-generate -fcoverage-mapping ${sources}
            -o ${binary}_coverage
        DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/src/picture/${source}.h
        COMMENT "Building the fuzz target ${name} with clang")
    add_custom_target(${name} ALL DEPENDS ${binary})
    add_dependencies(${name} picture_fixtures)
endfunction()
pelwick_fuzz_target(format_fuzz format)
pelwick_fuzz_target(scale_name_fuzz scale_name)
file(GLOB fuzz_regressions ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/*)
add_test(NAME fuzz_format_regressions COMMAND ${CMAKE_BINARY_DIR}/fuzz/format_fuzz ${fuzz_regressions})
add_test(NAME fuzz_format COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh ${CMAKE_BINARY_DIR} 30
    --corpus ${CMAKE_BINARY_DIR}/fuzz/corpus-suite)
add_test(NAME fuzz_scale_name COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh ${CMAKE_BINARY_DIR} 15
    --target scale_name --corpus ${CMAKE_BINARY_DIR}/fuzz/corpus-scale-name-suite)
set_tests_properties(fuzz_format fuzz_scale_name PROPERTIES TIMEOUT 120)
# Long, so started first (see pelwick_wine_test's COST).
set_tests_properties(fuzz_format PROPERTIES COST 30)
set_tests_properties(fuzz_scale_name PROPERTIES COST 20)

# The installer kits with their real compilers: each kit's probe (NSIS in
# both Unicode modes and as a 64-bit installer, Inno Setup 6), and each run
# of the example installers that scripts/example-runs.txt lists, with its
# wizard shown, which must creep and show its marquee, or its error state
# when told to fail (scripts/run-installer.sh says what it checks).
foreach(part unicode ansi amd64)
    pelwick_wine_test(nsis_kit_${part} TIMEOUT 600 ENVIRONMENT LC_ALL=C.UTF-8
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kits/nsis_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${part})
endforeach()
pelwick_wine_test(inno_kit_probe TIMEOUT 600 ENVIRONMENT LC_ALL=C.UTF-8
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kits/inno_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} probe)
# Each run is made once a suite, for its kit test and make demo's test
# alike (scripts/run-installer.sh keeps it in example-runs/), and make
# demo's test comes after the kit tests, so that it finds them made.
set(example_runs_folder ${CMAKE_BINARY_DIR}/example-runs)
add_test(NAME example_runs_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${example_runs_folder})
set_tests_properties(example_runs_fresh PROPERTIES FIXTURES_SETUP example_runs)
set(example_tests)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/scripts/example-runs.txt)
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/example-runs.sh OUTPUT_VARIABLE example_runs
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" example_runs "${example_runs}")
foreach(line IN LISTS example_runs)
    string(REGEX MATCH "^([a-z]+) +([a-z0-9]+)" matched "${line}")
    set(kind ${CMAKE_MATCH_1})
    set(run ${CMAKE_MATCH_2})
    if(run STREQUAL example)
        set(name ${kind}_kit_example)
    else()
        set(name ${kind}_kit_example_${run})
    endif()
    pelwick_wine_test(${name} TIMEOUT 600 COST 20 ENVIRONMENT LC_ALL=C.UTF-8 PELWICK_EXAMPLE_RUNS=${example_runs_folder}
        COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/run-installer.sh ${kind} ${run} ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/${kind}/${name}/shots ${CMAKE_BINARY_DIR}/${kind}/${name}/installer)
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED example_runs)
    list(APPEND example_tests ${name})
endforeach()

# A C and a C++ host outside the tree take Pelwick by find_package and by
# pkg-config, from the installed tree and from the release zip, for each
# width; wrong uses fail at configure time, saying what is wrong.
set(package_test bash ${CMAKE_CURRENT_SOURCE_DIR}/package/package_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    ${PROJECT_VERSION})
add_test(NAME package_trees COMMAND ${package_test} trees)
set_tests_properties(package_trees PROPERTIES TIMEOUT 300 FIXTURES_SETUP package)
foreach(part installed_x86 installed_x64 zip_x86 zip_x64 pkgconfig wrong_use)
    pelwick_wine_test(package_${part} COMMAND ${package_test} ${part})
    set_tests_properties(package_${part} PROPERTIES FIXTURES_REQUIRED "wine;package")
endforeach()

# The same sources make the same DLLs, import libraries and release zip.
add_test(NAME reproducible_build COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kits/reproducible_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(reproducible_build PROPERTIES TIMEOUT 600 COST 30)

# Every command and snippet the README and the docs show runs as shown.
# One test a part, so that they run side by side; pages with other parts
# make CMake list them again.
file(GLOB doc_pages ${CMAKE_SOURCE_DIR}/docs/*.md)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md
    ${CMAKE_SOURCE_DIR}/README-release.md ${doc_pages})
execute_process(COMMAND ${DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/kits/readme_test.py --list ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE readme_parts OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" readme_parts "${readme_parts}")
foreach(part ${readme_parts})
    # The pages' whole hosts, built and run at both widths, take longest.
    if(part MATCHES "^docs_c_and_cpp_1")
        set(cost 50)
    elseif(part MATCHES "^docs_c_and_cpp")
        set(cost 25)
    else()
        set(cost 12)
    endif()
    pelwick_wine_test(readme_${part} TIMEOUT 900 COST ${cost}
        COMMAND ${DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/kits/readme_test.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${part})
    if(part STREQUAL make_demo)
        set_tests_properties(readme_${part} PROPERTIES ENVIRONMENT PELWICK_EXAMPLE_RUNS=${example_runs_folder}
            DEPENDS "${example_tests}")
        set_property(TEST readme_${part} APPEND PROPERTY FIXTURES_REQUIRED example_runs)
    endif()
endforeach()

# The 64-bit tree's tests are this tree's too.
file(WRITE ${CMAKE_BINARY_DIR}/x64-tests.cmake "subdirs(\"${CMAKE_BINARY_DIR}/x64\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/x64-tests.cmake)
