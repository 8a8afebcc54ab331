# tavlo_library(name SOURCES ... [DEPS ...]): a static library of one layer folder.
function(tavlo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  tavlo_warnings(${name})
endfunction()

# tavlo_test(name SOURCES ... DEPS ...): one GoogleTest executable per tests/ folder.
function(tavlo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TAVLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVLO_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  tavlo_warnings(${name})
  # A program that draws golden pictures runs again whole with each raster kernel set,
  # keeping its pictures, so test_kernel_shots can compare every set's with the scalar
  # set's (new golden pictures join without being listed anywhere).
  set(draws_goldens OFF)
  foreach(src IN LISTS ARG_SOURCES)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${src} hits REGEX "support/golden\\.h")
    if(hits)
      set(draws_goldens ON)
    endif()
  endforeach()
  # The whole-program reruns write the same files under test-output as the program's own
  # tests (records, pictures), so none of them may run at the same time as another.
  set(output_lock "")
  if(draws_goldens)
    set(output_lock RESOURCE_LOCK ${name}.test-output)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "TAVLO_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${output_lock})
  if(draws_goldens)
    foreach(kernels IN LISTS TAVLO_KERNEL_SETS)
      add_test(NAME ${name}.kernels_${kernels} COMMAND ${name})
      set_tests_properties(${name}.kernels_${kernels} PROPERTIES
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        ENVIRONMENT "TAVLO_SOURCE_DIR=${PROJECT_SOURCE_DIR};TAVLO_KERNELS=${kernels};TAVLO_KERNEL_SHOTS=${TAVLO_KERNEL_SHOTS_DIR}"
        FIXTURES_REQUIRED kernel_shots_clean
        FIXTURES_SETUP kernel_shots
        RESOURCE_LOCK ${name}.test-output)
    endforeach()
  endif()
endfunction()

# tavlo_bench(name SOURCES ... DEPS ...): a Google Benchmark program.
function(tavlo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TAVLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tavlo_warnings(${name})
endfunction()
