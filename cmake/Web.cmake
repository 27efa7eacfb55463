# The WebAssembly build (scripts/web configures it in build/wasm with Debian's emscripten and
# puts the page into build/web). The C libraries come from build/web-deps, which scripts/web-deps
# builds from Debian's sources; Boost and CLI11 are headers, linked into its include folder.
#
# Only what the page needs is built: the libraries below the viewer, the viewer and the page, and
# what runs under node: the unit, frame and sweep tests that start no program of their own, and
# lathora-snapshot. The FLTK display, the other tools and tests and the install rules stay with
# the native builds.

set(LATHORA_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH
    "The C libraries built for WebAssembly (scripts/web-deps)")
set(LATHORA_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH
    "Where the page's static files go")
set(LATHORA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LATHORA_WEB_TESTS ON CACHE BOOL "Build the unit tests that run under node")

# WebAssembly's vector instructions (SIMD), so that the renderer's fixed-size blocks of pixels
# and rows become vector operations in the page as they do natively: the 1920 x 1080 frame is
# about a sixth faster. They are exact integer and IEEE operations, so every frame stays the same.
# Browsers without them (before 2021 to 2023) cannot compile the program; the page says so
# (page/start.js). With them the memory's own copy and fill (bulk memory, which every such
# browser has): a copy of a picture's row is one instruction, not a call out to JavaScript, in
# the program and in the C library it links.
add_compile_options(-msimd128 -mbulk-memory)
add_link_options(-mbulk-memory)

# Emscripten's toolchain searches only its own sysroot; the libraries built for it live beside.
list(APPEND CMAKE_FIND_ROOT_PATH ${LATHORA_WEB_DEPS})
set(ZLIB_ROOT ${LATHORA_WEB_DEPS})
set(Boost_INCLUDE_DIR ${LATHORA_WEB_DEPS}/include)

add_library(GTest::gtest STATIC IMPORTED)
set_target_properties(GTest::gtest PROPERTIES
  IMPORTED_LOCATION ${LATHORA_WEB_DEPS}/lib/libgtest.a
  INTERFACE_INCLUDE_DIRECTORIES ${LATHORA_WEB_DEPS}/include)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${LATHORA_WEB_DEPS}/include)

# CLI11 reports bad arguments by exceptions, and the band pool learns so that threads cannot be
# started. Emscripten's exceptions cost a call into JavaScript at every call that may unwind, so
# only the code that throws or catches is compiled with them (lathora_web_exceptions); the link
# takes them for all.
add_link_options(-fexceptions)
add_library(lathora_web_exceptions INTERFACE)
target_compile_options(lathora_web_exceptions INTERFACE -fexceptions)

# lathora_test in this build: the binary runs under node (its output's fetch, which node 20
# would take from the browser's, is turned off), whole and shuffled, as one CTest test each.
function(lathora_web_test name)
  cmake_parse_arguments(ARG "NO_WHOLE_RUN" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} lathora_test_main lathora_warnings)
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS -sALLOW_MEMORY_GROWTH
                      -sEXIT_RUNTIME)
  add_test(NAME ${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>)
  add_test(NAME ${name}.whole COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>
           --gtest_shuffle --gtest_repeat=2)
endfunction()
