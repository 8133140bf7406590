# Helpers shared by every folder.

# project_add_library(<target> [LIBS ...]): a static library of every .cpp in
# the calling folder (not recursing), linking the given libraries publicly.
function(project_add_library target)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC ${A_LIBS})
endfunction()

# project_add_test(<name> [THREADS] SOURCES ... LIBS ...): a GoogleTest binary run
# by CTest headless (offscreen Qt, a settings store of its own in the build tree).
# THREADS marks a test of worker threads: it carries the CTest label "threads"
# and joins the target thread_tests, which the ThreadSanitizer pass builds.
if(NOT TARGET thread_tests)
  add_custom_target(thread_tests)
endif()
function(project_add_test name)
  cmake_parse_arguments(A "THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_THREADS)
    add_dependencies(thread_tests ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FOLISTRA_REGISTRY=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry.ini;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(A_THREADS)
    set_property(TEST ${name} APPEND PROPERTY LABELS threads)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
  endif()
endfunction()

# project_add_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(project_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
