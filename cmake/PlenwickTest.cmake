include(GoogleTest)

# plenwick_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [PREFIX text.])
# One test executable per library; cases are registered with ctest one by one (their names
# after PREFIX, for a second executable that runs the same cases over another implementation).
function(plenwick_test name)
  cmake_parse_arguments(T "" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    PLENWICK_ASSET_DIR="${PLENWICK_ASSET_DIR}"
    PLENWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT "app" IN_LIST PLENWICK_SKIP)
    target_compile_definitions(${name} PRIVATE PLENWICK_BINARY="$<TARGET_FILE:plenwick>")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${T_PREFIX}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
