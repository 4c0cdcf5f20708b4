# One place that sets warnings and sanitizers for every target of the project.

# The pool zero-fills a block in its operator new, before the constructor runs. GCC's default
# treats every store made before a constructor as dead and drops the fill; with 1 it keeps the
# stores the constructor leaves alone and drops only those the constructor overwrites. Every
# target gets it, since the pool's operator new is inlined wherever an object is made; the
# definition tells Poolable.h that the fill is safe without its compiler barrier.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flifetime-dse=1>)
  add_compile_definitions(CD_LIFETIME_DSE_KEEPS_FILL=1)
endif()

# A compiler cache with a base folder hands the compiler paths relative to the build folder
# ("../../src/..."), so __FILE__ is cut in that form too.
file(RELATIVE_PATH cd_source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
string(REGEX REPLACE "/+$" "" cd_source_from_build "${cd_source_from_build}")

# Debug information is most of a test build's size: every test program links the whole game
# with its line tables and types, about 180 MB each, 8 GB for the suite. Compressed in the
# objects and the programs it is a third of that, for the same stack traces and debugging; a
# machine whose disk is nearly full still builds the suite.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -gz)
check_cxx_source_compiles("int main() { return 0; }" cd_compress_debug_info)
unset(CMAKE_REQUIRED_FLAGS)

function(cd_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    # __FILE__ in failure reports reads "src/core/object/Poolable.h", not a build-machine path.
    -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/= -fmacro-prefix-map=${cd_source_from_build}/=)
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every source is an included file, so GCC takes a test fixture in an anonymous
    # namespace for a header's type leaking into the test's class: hundreds of false warnings.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang leaves sized deallocation off in C++17; the pool's operator delete needs the size.
    target_compile_options(${target} PRIVATE -fsized-deallocation)
  endif()
  if(cd_compress_debug_info)
    target_compile_options(${target} PRIVATE -gz)
    target_link_options(${target} PRIVATE -gz)
  endif()
  if(CD_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# add_game_library(name SOURCES a.cpp b.cpp DEPS lib1 lib2 [PRIVATE_DEPS ...])
function(add_game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  cd_apply_options(${name})
endfunction()

# add_game_test(name SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(add_game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock test_support)
  cd_apply_options(${name})
  # A test program is never loaded at a random address on purpose: linked at a fixed one, the
  # sanitizers' tables of every global need no run-time relocations (a third of its size).
  target_link_options(${name} PRIVATE -no-pie)
  # Headless devices (SDL offscreen, OpenAL's null driver) are chosen by test.sh's environment
  # and by the tests that need them. The program is one CTest case: its cases run in one process
  # in a new random order each run, and only a failing run is repeated case by case for the report
  # (tests/support/run_gtest_program.sh).
  # A program named in CD_TEST_SHARDS (tests/CMakeLists.txt) runs as that many cases, so no one
  # process runs near the time limit on a busy machine and the cores share the long ones.
  set(runner ${CMAKE_SOURCE_DIR}/tests/support/run_gtest_program.sh)
  set(shards 1)
  foreach(entry ${CD_TEST_SHARDS})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}>)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.shard${shard} COMMAND ${runner} $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.shard${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# add_game_executable(name SOURCES ... DEPS ...)
function(add_game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  cd_apply_options(${name})
endfunction()
