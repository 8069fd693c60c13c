# Test helpers: one GoogleTest program per library, one line per test file.
#
#   tessaro_test_suite(Game LIBS tessaro_game)
#   tessaro_add_test(Game BoardStateTest.cpp)

if(CMAKE_CROSSCOMPILING)
    # The Windows build compiles GoogleTest from Debian's sources.
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

if(CMAKE_CROSSCOMPILING)
    # Every Wine test runs in a copy of the project's Japanese Wine prefix,
    # made once per test run by the fixture below (scripts/wine-prefix.sh).
    set(TESSARO_WINE_TEST_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    add_test(NAME WinePrefix
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/wine-prefix.sh --copy ${TESSARO_WINE_TEST_PREFIX})
    set_tests_properties(WinePrefix PROPERTIES FIXTURES_SETUP WinePrefix TIMEOUT 120)
endif()

# What every Wine program of the project runs with (scripts/wine.env).
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/wine.env TESSARO_WINE_ENV REGEX "^[A-Za-z_][A-Za-z0-9_]*=")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/wine.env)

# Runs a test under Wine in the test prefix, under the Japanese locale.
function(tessaro_wine_test name)
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED WinePrefix
        ENVIRONMENT "WINEPREFIX=${TESSARO_WINE_TEST_PREFIX};${TESSARO_WINE_ENV}"
        ENVIRONMENT_MODIFICATION "LC_ALL=unset:;LC_CTYPE=unset:;LC_MESSAGES=unset:")
endfunction()

# NO_TEST builds the program without registering it: for a suite whose runs
# the caller adds itself (with a wrapper around the program).
function(tessaro_test_suite suite)
    cmake_parse_arguments(ARG "NO_TEST" "" "LIBS" ${ARGN})
    set(exe ${suite}Tests)
    add_executable(${exe})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gtest)
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
    if(ARG_NO_TEST)
        return()
    elseif(CMAKE_CROSSCOMPILING)
        # Runs under the cross-compiling emulator (Wine).
        add_test(NAME ${suite} COMMAND ${exe})
        tessaro_wine_test(${suite})
    else()
        gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${suite}.")
    endif()
endfunction()

function(tessaro_add_test suite)
    target_sources(${suite}Tests PRIVATE ${ARGN})
endfunction()
