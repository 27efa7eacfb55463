# Build configurations and the compiler options of the project's own code.
#
#   Release   optimised, assertions off
#   Sanitize  address and undefined-behaviour sanitizers, stopping at the first finding
#   Fuzz      clang only: the same sanitizers and libFuzzer's coverage, for the targets in fuzz/
#             (scripts/fuzz configures it in build/fuzz)
#
# Floating point stays plain IEEE double: no contraction into fused multiply-adds, no fast-math,
# no -march=native, so every mesh value and every pixel is the same on every machine.

set(CMAKE_CONFIGURATION_TYPES "Release;Sanitize;Fuzz" CACHE STRING "" FORCE)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Release or Sanitize" FORCE)
endif()

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all")
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined")
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined")
set(CMAKE_CXX_FLAGS_FUZZ "-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all")
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "-fsanitize=address,undefined")

add_compile_options(-ffp-contract=off -fno-fast-math)

# lathora_warnings(target): warnings are errors in our own code (not in third-party headers,
# which come in as system includes).
add_library(lathora_warnings INTERFACE)
target_compile_options(lathora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Werror)

# lathora_library(name SOURCES... LINKS...): a static library of our own code, rooted at the
# project's top folder for includes ("model/Mesh.h", "platform/Win32.h").
function(lathora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE lathora_warnings)
endfunction()

# lathora_test(name SOURCES... LINKS...): a GoogleTest binary (binaries are named
# lathora_<subject>_tests) that links what it tests, and a display when that reaches the platform
# layer; CTest runs its tests one by one, each in a process of its own. Its main
# (tests/TestMain.cpp) runs the resets that the linked folders registered before every test
# (process/FreshProcess.h), so the binary also passes run directly; CTest checks that too, with
# one more test, <name>.whole, that runs every test of the binary in one process, shuffled,
# twice. NO_WHOLE_RUN leaves that test out, for binaries whose tests each start programs of
# their own.
function(lathora_test name)
  if(EMSCRIPTEN)
    lathora_web_test(${name} ${ARGN})
    return()
  endif()
  cmake_parse_arguments(ARG "NO_WHOLE_RUN" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} lathora_test_main lathora_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  if(NOT ARG_NO_WHOLE_RUN)
    add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle --gtest_repeat=2)
  endif()
endfunction()
