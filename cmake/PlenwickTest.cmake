# plenwick_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [PREFIX text.] [DEFINITIONS N="v"...] [DEPENDS target...])
# One test executable per library; cases are registered with ctest one by one (their names
# after PREFIX, for a second executable that runs the same cases over another implementation).
# DEFINITIONS are compile definitions (a binary's path); DEPENDS targets are built first.
# Without PLENWICK_TESTS it builds nothing, and GTest and cpp-httplib (the tests' loopback
# servers) are not looked for.
if(NOT PLENWICK_TESTS)
  function(plenwick_test)
  endfunction()
  return()
endif()

include(GoogleTest)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# A case's time limit. Under the sanitizers a game scenario runs several times slower, and a
# loaded machine slows it again: the longest took 92 s at load 25 and ran past 300 s at load 80.
if(PLENWICK_SANITIZE)
  set(PLENWICK_TEST_TIMEOUT 900)
else()
  set(PLENWICK_TEST_TIMEOUT 300)
endif()

function(plenwick_test name)
  cmake_parse_arguments(T "" "PREFIX" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    PLENWICK_ASSET_DIR="${PLENWICK_ASSET_DIR}"
    PLENWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ${T_DEFINITIONS})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(NOT "app" IN_LIST PLENWICK_SKIP)
    target_compile_definitions(${name} PRIVATE PLENWICK_BINARY="$<TARGET_FILE:plenwick>")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${T_PREFIX}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${PLENWICK_TEST_TIMEOUT})
endfunction()
