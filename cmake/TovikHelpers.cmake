# Helpers that keep every subsystem's build file a few lines long.

# tovik_library(name dir [deps...]): a static library of dir/*.cpp and dir/detail/*.cpp.
# Public headers are included from the source root: #include "graphics/surface.h".
function(tovik_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/detail/*.cpp)
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# tovik_tests(subsystem libs...): one GoogleTest binary of tests/<subsystem>/*.cpp,
# each test a CTest test named <subsystem>.<Suite>.<Case>.
function(tovik_tests sub)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${sub}/*.cpp)
  if(NOT _src)
    return()
  endif()
  set(_t tovik_tests_${sub})
  add_executable(${_t} ${_src})
  set_target_properties(${_t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${_t} PRIVATE ${ARGN} tovik_testlib GTest::gtest GTest::gtest_main GTest::gmock)
  # Test files need little optimisation (the code they test is built optimised in its
  # libraries), and they are most of the build's compile time.
  target_compile_options(${_t} PRIVATE -O1)
  target_compile_definitions(${_t} PRIVATE
    TOVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOVIK_SHARED_DIR="${TOVIK_SHARED_DIR}"
    TOVIK_BINARY_DIR="${CMAKE_BINARY_DIR}" TOVIK_DATA_DIR="${TOVIK_DATA_DIR}")
  gtest_discover_tests(${_t} TEST_PREFIX ${sub}. DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# tovik_fuzzer(name source libs...): a libFuzzer harness. With TOVIK_FUZZ (clang) it is a real
# libFuzzer binary; otherwise it links our replay driver, which runs the seed corpus and a few
# seconds of deterministic mutations, so the g++ test suite exercises every harness too.
function(tovik_fuzzer name source)
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${ARGN})
  if(TOVIK_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/replay_driver.cpp)
    if(TOVIK_TESTS)
      add_test(NAME fuzz.${name}
               COMMAND ${name} --seconds 3 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
      set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
    endif()
  endif()
endfunction()

# tovik_bench(name sources... LIBS libs...): a Google Benchmark binary (not run by the tests).
function(tovik_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} tovik_testscenes benchmark::benchmark benchmark::benchmark_main)
endfunction()
