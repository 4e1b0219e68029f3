# grondal_library(NAME DIR [EXCLUDE DIR...] [DEPS ...] [PRIVATE_DEPS ...])
# An object library of every .cpp under DIR, leaving out the EXCLUDE folders (relative to the
# source root). Object libraries, not archives: components and assets register themselves from
# static initialisers, so every object file must reach the final link. Sources are globbed so that
# a new class pair needs no edit here; re-run of cmake picks it up (CONFIGURE_DEPENDS).
function(grondal_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# grondal_layer_targets(VAR LAYER [BELOW]): the library targets of the layers LAYER may use, in
# the order of GRONDAL_LAYERS, LAYER's own included unless BELOW is given. toolkit and tools use
# only engine, store and services.
function(grondal_layer_targets var layer)
  cmake_parse_arguments(ARG "BELOW" "" "" ${ARGN})
  if(NOT layer IN_LIST GRONDAL_LAYERS)
    message(FATAL_ERROR "${layer} is not one of the layers (${GRONDAL_LAYERS})")
  endif()
  set(targets)
  foreach(each ${GRONDAL_LAYERS})
    if(each STREQUAL layer)
      break()
    endif()
    if(layer MATCHES "^(toolkit|tools)$" AND NOT each MATCHES "^(engine|store|services)$")
      continue()
    endif()
    list(APPEND targets grondal_${each})
  endforeach()
  if(NOT ARG_BELOW)
    list(APPEND targets grondal_${layer})
  endif()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# grondal_layer(LAYER DIR [EXCLUDE DIR...] [DEPS ...] [PRIVATE_DEPS ...]): the library
# grondal_LAYER of the folder DIR, using the layers below it and the given libraries.
function(grondal_layer layer dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  grondal_layer_targets(below ${layer} BELOW)
  grondal_library(grondal_${layer} ${dir} EXCLUDE ${ARG_EXCLUDE} DEPS ${below} ${ARG_DEPS}
                  PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()

# Links the objects of LAYER and of every layer it uses (objects are not passed on from one layer
# to the next, so a program needs them all).
function(grondal_link_layers target layer)
  grondal_layer_targets(layers ${layer})
  target_link_libraries(${target} PRIVATE ${layers})
endfunction()

# grondal_test(NAME DIR LAYER [EXCLUDE DIR...] [ENVIRONMENT VAR=VALUE...]): one GoogleTest
# executable of every .cpp under tests/DIR, linked with LAYER and the layers it uses, leaving out
# the EXCLUDE folders (relative to tests/).
function(grondal_test name dir layer)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${excluded}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  grondal_link_layers(${name} ${layer})
  target_link_libraries(${name} PRIVATE grondal_test_support GTest::gtest GTest::gmock GTest::gtest_main
                                        nlohmann_json::nlohmann_json)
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
