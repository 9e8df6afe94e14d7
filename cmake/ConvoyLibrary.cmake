# convoy_library(NAME DEPS ...): one shared library per source folder, built from every .cpp in it,
# so adding a file never needs a CMake edit. Shared rather than static so that the self-registering
# types and start-up hooks of every file are always linked in. Headers are included by their path
# under src/ ("engine/core/Transform.h").
function(convoy_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Header-only facility.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CONVOY_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CONVOY_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# convoy_test(NAME DEPS ...): one GoogleTest binary from every .cpp of the current folder tree.
function(convoy_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a layer whose tests have not been written yet
  endif()
  # tests/support/TestMain.cpp runs every registered engine reset around each test.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "CONVOY_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()
