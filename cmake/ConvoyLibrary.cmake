# convoy_library(NAME DEPS ... PRIVATE_DEPS ...): one static library per source folder, built from
# every .cpp in it, so adding a file never needs a CMake edit. DEPS are the Convoy libraries the
# folder uses; PRIVATE_DEPS the third-party ones its sources use. Headers are included by their path
# under src/ ("engine/core/Transform.h").
function(convoy_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Header-only facility.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CONVOY_SOURCE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_PRIVATE_DEPS})
    set_target_properties(${name} PROPERTIES CONVOY_DEPS "${ARG_DEPS}" CONVOY_ARCHIVE "")
    set_property(GLOBAL APPEND PROPERTY CONVOY_LIBRARIES ${name})
    return()
  endif()
  convoy_archive(${name} DEPS ${ARG_DEPS} SOURCES ${sources})
  target_link_libraries(${name}_archive PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# convoy_archive(NAME DEPS ... SOURCES ...): the static archive NAME_archive, and NAME, the interface
# target everything else links. Compile settings of the sources go on NAME_archive.
#
# Files that only register types or start-up hooks are named by no one, so a plain static link would
# drop them: NAME links its archive and those of every Convoy library below it whole-archive. It lists
# them lowest layer first (the order is worked out once every library is known, see
# convoy_order_archives), and the archives link no Convoy library themselves, so the programs keep
# that order. Static constructors run in link order: self-registered entries (start-up hooks, remote
# settings, types) are registered lower layers first, each library after the ones it uses.
function(convoy_archive name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_library(${name}_archive STATIC ${ARG_SOURCES})
  set_target_properties(${name}_archive PROPERTIES OUTPUT_NAME ${name})
  # The Convoy libraries it uses would give it nothing to compile with but this include root.
  target_include_directories(${name}_archive PUBLIC ${CONVOY_SOURCE_ROOT})
  add_library(${name} INTERFACE)
  set_target_properties(${name} PROPERTIES CONVOY_DEPS "${ARG_DEPS}" CONVOY_ARCHIVE ${name}_archive)
  get_property(known GLOBAL PROPERTY CONVOY_LIBRARIES)
  if(NOT known)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL convoy_order_archives)
  endif()
  set_property(GLOBAL APPEND PROPERTY CONVOY_LIBRARIES ${name})
endfunction()

# The archives under and of `name`, each after the ones it uses, into `out` (`seen` holds those
# already listed).
function(convoy_archives_below name out seen)
  set(list ${${out}})
  set(done ${${seen}})
  if(name IN_LIST done)
    return()
  endif()
  list(APPEND done ${name})
  get_target_property(deps ${name} CONVOY_DEPS)
  foreach(dep IN LISTS deps)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "Convoy library ${name} uses ${dep}, which is no target")
    endif()
    convoy_archives_below(${dep} list done)
  endforeach()
  get_target_property(archive ${name} CONVOY_ARCHIVE)
  if(archive)
    list(APPEND list "$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>")
  endif()
  set(${out} ${list} PARENT_SCOPE)
  set(${seen} ${done} PARENT_SCOPE)
endfunction()

function(convoy_order_archives)
  get_property(libraries GLOBAL PROPERTY CONVOY_LIBRARIES)
  foreach(name IN LISTS libraries)
    set(archives)
    set(seen)
    convoy_archives_below(${name} archives seen)
    target_link_libraries(${name} INTERFACE ${archives})
  endforeach()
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
