# grondal_library(NAME DIR [DEPS ...] [PRIVATE_DEPS ...])
# An object library of every .cpp under DIR. Object libraries, not archives:
# components and assets register themselves from static initialisers, so
# every object file must reach the final link. Sources are globbed so that a new
# class pair needs no edit here; re-run of cmake picks it up (CONFIGURE_DEPENDS).
function(grondal_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Links the objects of the named layers (list every layer the target needs:
# objects are not passed on from one layer to the next).
function(grondal_link_layers target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# grondal_test(NAME DIR LAYERS... [EXCLUDE DIR...] [ENVIRONMENT VAR=VALUE...]): one GoogleTest
# executable of every .cpp under tests/DIR, leaving out the EXCLUDE folders (relative to tests/).
function(grondal_test name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;ENVIRONMENT" ${ARGN})
  set(layers ${ARG_UNPARSED_ARGUMENTS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${excluded}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  grondal_link_layers(${name} ${layers})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main nlohmann_json::nlohmann_json)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    GRONDAL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GRONDAL_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # Test files all pull in gtest and the engine core; compiling those once per
  # executable instead of once per file halves the test build.
  target_precompile_headers(${name} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional> <map>
    "${CMAKE_SOURCE_DIR}/engine/core/World.h" "${CMAKE_SOURCE_DIR}/engine/core/GameObject.h"
    "${CMAKE_SOURCE_DIR}/engine/core/Transform.h")
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
