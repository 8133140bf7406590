# Helpers shared by every folder.

# project_add_library(<target> [LIBS ...]): a static library of every .cpp in
# the calling folder (not recursing), linking the given libraries publicly.
function(project_add_library target)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC ${A_LIBS})
endfunction()

# project_add_test(<name> SOURCES ... LIBS ...): a GoogleTest binary run by
# CTest headless (offscreen Qt, a settings store of its own in the build tree).
function(project_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FOLISTRA_REGISTRY=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry.ini;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# project_add_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(project_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
