# Shared build rules: warnings, sanitizers, layered include roots and module helpers.

set(QM_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QM_WARNINGS -Wshadow=local) # clang has no local-only form
endif()
if(QM_WERROR)
  list(APPEND QM_WARNINGS -Werror)
endif()

if(QM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: every library gets libFuzzer's coverage hooks; the targets link its driver.
if(QM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QM_FUZZ needs clang (CC=clang CXX=clang++); scripts/fuzz sets that up")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang 14 cannot emit the function sanitizer's prologue for split coroutines under
  # coverage ("Cannot represent a difference across sections"); the other checks stay.
  add_compile_options(-fno-sanitize=function)
endif()

# Each layer sees only the layers below it. Headers are included as <layer/module/File.h>;
# the include roots are folders holding a link to one layer each, so the engine has no way
# to reach a game or platform header.
set(QM_INC ${CMAKE_BINARY_DIR}/include-roots)
foreach(layer engine platform game)
  file(MAKE_DIRECTORY ${QM_INC}/${layer})
  if(NOT EXISTS ${QM_INC}/${layer}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${QM_INC}/${layer}/${layer} SYMBOLIC)
  endif()
endforeach()

# qm_module(<target> LAYER <engine|platform|game> [DIR <dir>] [DEPS ...])
# A static library from every .cpp under DIR (recursively), with the layer's include root.
function(qm_module target)
  cmake_parse_arguments(M "" "LAYER;DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${QM_INC}/${M_LAYER})
    target_compile_options(${target} PRIVATE ${QM_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${QM_INC}/${M_LAYER})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# qm_test(<name> DIR <dir> DEPS ... [XVFB])
# One GoogleTest binary per folder of tests; XVFB runs it inside a virtual X display.
function(qm_test name)
  cmake_parse_arguments(T "XVFB" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_XVFB)
    set(launcher ${CMAKE_SOURCE_DIR}/scripts/with-display)
    add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "QM_TEST=1")
endfunction()

# qm_bench(<name> SOURCES ... DEPS ...)
function(qm_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QM_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
