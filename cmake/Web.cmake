# The WebAssembly build (Emscripten): the same layers, linked against the libraries that
# scripts/web-deps builds from Debian's source packages into GRONDAL_WEB_DEPS, under the target
# names the native build gets from find_package and pkg-config.
set(GRONDAL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built for the web")
set(deps "${GRONDAL_WEB_DEPS}")

# C++ exceptions carry content errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4MB)

function(grondal_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

grondal_web_library(Threads::Threads)
# No HTTP client in the browser: engine/platform/Http ends every request undelivered there.
grondal_web_library(CURL::libcurl)
grondal_web_library(nlohmann_json::nlohmann_json INCLUDES "${deps}/include")
grondal_web_library(SQLite::SQLite3 INCLUDES "${deps}/include" LIBS "${deps}/lib/libsqlite3.a")
grondal_web_library(ZLIB::ZLIB INCLUDES "${deps}/include" LIBS "${deps}/lib/libz.a")
grondal_web_library(PkgConfig::BULLET INCLUDES "${deps}/include/bullet"
  LIBS "${deps}/lib/libBulletDynamics.a;${deps}/lib/libBulletCollision.a;${deps}/lib/libLinearMath.a")
grondal_web_library(PkgConfig::SDL2 INCLUDES "${deps}/include/SDL2;${deps}/include"
  LIBS "${deps}/lib/libSDL2.a")
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_LINK_OPTIONS
             -sUSE_WEBGL2=1 -sFULL_ES3=1 "@${CMAKE_BINARY_DIR}/sdl2-link.rsp")
# SDL's audio resumes the browser's audio context on the first touch or key. The names start with
# '$', which a shell would expand: they go through a response file.
file(WRITE "${CMAKE_BINARY_DIR}/sdl2-link.rsp"
     "'-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]'\n")
grondal_web_library(GTest::gtest INCLUDES "${deps}/include" LIBS "${deps}/lib/libgtest.a")
grondal_web_library(GTest::gmock INCLUDES "${deps}/include" LIBS "${deps}/lib/libgmock.a")
grondal_web_library(GTest::gtest_main LIBS "${deps}/lib/libgtest_main.a")

# Programs run under node read and write the host's files directly.
set(GRONDAL_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# grondal_web_program(TARGET): the page's program, its content and font packaged with it, saves in
# the browser's IndexedDB under /saves; and TARGET-node, the same program for node.
function(grondal_web_program target)
  get_target_property(sources ${target} SOURCES)
  add_executable(${target}-node ${sources})
  grondal_link_layers(${target}-node game)
  target_compile_definitions(${target}-node PRIVATE GRONDAL_SOURCE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  target_link_options(${target}-node PRIVATE ${GRONDAL_NODE_LINK_OPTIONS})

  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(${target} PRIVATE -lidbfs.js -sFORCE_FILESYSTEM=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}"
    "SHELL:--exclude-file *.script"
    -sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\",\"ccall\"]
    -sEXPORTED_FUNCTIONS=[\"_main\",\"_grondal_page_visible\",\"_grondal_locate\"])
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/content/build.json")
endfunction()

# Test executables run under node, with the host's files (fixtures, temporary folders).
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
# The test programs link with light optimisation: the link's whole-program pass at -O3 takes about a
# minute per program and buys nothing a test needs (the code itself is compiled as the game's is).
function(grondal_web_tests)
  foreach(target ${ARGN})
    target_link_options(${target} PRIVATE ${GRONDAL_NODE_LINK_OPTIONS} -O1)
  endforeach()
endfunction()
