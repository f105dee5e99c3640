# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(dressup_add_subdirectories dir)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt")
      add_subdirectory("${dir}/${child}")
    endif()
  endforeach()
endfunction()

# A library of our own code: warnings on, the source root on the include path.
function(dressup_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# A GoogleTest program registered with CTest, one CTest test per test case.
#   dressup_test(NAME name SOURCES a.cpp b.cpp LIBS engine_ui ...)
function(dressup_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${T_NAME} PRIVATE -Wall -Wextra)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    DRESSUP_RESOURCE_DIR="${DRESSUP_RESOURCE_DIR}"
    DRESSUP_PACKAGED_DIR="${DRESSUP_PACKAGED_DIR}"
    DRESSUP_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
  # Tests read the generated bundles and sounds of the packaged data folder.
  if(TARGET packaged_data)
    add_dependencies(${T_NAME} packaged_data)
  endif()
  include(GoogleTest)
  # A few end-to-end tests pace frames in real time and draw each one; under the sanitizers on a
  # busy machine they take well over a minute.
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A Google Benchmark program (not run by ./test).
function(dressup_bench name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
