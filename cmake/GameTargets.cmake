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

# The sanitized runs keep leak detection on. The drivers and system libraries (OpenGL, X11, SDL's
# drivers, OpenAL, fontconfig) keep allocations until exit on purpose: tests/lsan.supp names them,
# by library. test.sh sets the same for its whole run; these properties give it to CTest runs too.
# A driver built without frame pointers cuts the quick stack walk short, and one unloaded before
# the check has no name: tests that reach the drivers take full stacks, which pass through a named
# library (SDL, the GL dispatch) that the suppressions can match.
set(CD_TEST_LSAN_OPTIONS "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
set(CD_TEST_LSAN_DRIVER_OPTIONS "${CD_TEST_LSAN_OPTIONS}:fast_unwind_on_malloc=0")
set(CD_TEST_ASAN_OPTIONS "ASAN_OPTIONS=set:detect_leaks=1:abort_on_error=1")
set(CD_DRIVER_LIBRARIES platform_gpu_gl33 platform_window_sdl platform_audio_openal SDL2::SDL2)

# cd_test_environment(test... [DRIVERS]): the leak-checking environment for tests registered with
# add_test; DRIVERS for tests whose program reaches the drivers.
function(cd_test_environment)
  cmake_parse_arguments(ARG "DRIVERS" "" "" ${ARGN})
  set(lsan "${CD_TEST_LSAN_OPTIONS}")
  if(ARG_DRIVERS)
    set(lsan "${CD_TEST_LSAN_DRIVER_OPTIONS}")
  endif()
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES ENVIRONMENT "${lsan}"
    ENVIRONMENT_MODIFICATION "${CD_TEST_ASAN_OPTIONS}")
endfunction()

# add_game_test(name [DRIVERS] SOURCES ... DEPS ...): one GoogleTest executable registered with
# CTest. DRIVERS (implied by a driver library among DEPS) when the program reaches SDL, OpenGL or
# OpenAL some other way.
function(add_game_test name)
  cmake_parse_arguments(ARG "DRIVERS" "" "SOURCES;DEPS" ${ARGN})
  set(lsan "${CD_TEST_LSAN_OPTIONS}")
  set(drivers "")
  foreach(dep ${ARG_DEPS})
    if(dep IN_LIST CD_DRIVER_LIBRARIES)
      set(ARG_DRIVERS TRUE)
    endif()
  endforeach()
  if(ARG_DRIVERS)
    set(lsan "${CD_TEST_LSAN_DRIVER_OPTIONS}")
    set(drivers DRIVERS)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock test_support)
  cd_apply_options(${name})
  # Headless devices (SDL offscreen, OpenAL's null driver) are chosen by test.sh's environment
  # and by the tests that need them.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${lsan}" ENVIRONMENT_MODIFICATION "${CD_TEST_ASAN_OPTIONS}")
  # And the whole program once, its tests in a new random order each run (the seed is printed):
  # a test that leans on what an earlier one left behind, or trips over it, fails here.
  add_test(NAME ${name}.all_shuffled COMMAND ${name} --gtest_shuffle)
  cd_test_environment(${name}.all_shuffled ${drivers})
endfunction()

# add_game_executable(name SOURCES ... DEPS ...)
function(add_game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  cd_apply_options(${name})
endfunction()
