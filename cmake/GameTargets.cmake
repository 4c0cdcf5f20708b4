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

function(cd_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    # __FILE__ in failure reports reads "src/core/object/Poolable.h", not a build-machine path.
    -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang leaves sized deallocation off in C++17; the pool's operator delete needs the size.
    target_compile_options(${target} PRIVATE -fsized-deallocation)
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
  # Headless devices (SDL offscreen, OpenAL's null driver) are chosen by test.sh's environment
  # and by the tests that need them.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # And the whole program once, its tests in a new random order each run (the seed is printed):
  # a test that leans on what an earlier one left behind, or trips over it, fails here.
  add_test(NAME ${name}.all_shuffled COMMAND ${name} --gtest_shuffle)
endfunction()

# add_game_executable(name SOURCES ... DEPS ...)
function(add_game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  cd_apply_options(${name})
endfunction()
