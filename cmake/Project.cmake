# Helpers shared by every folder.

# project_add_library(<target> [LIBS ...]): a static library of every .cpp in
# the calling folder (not recursing), linking the given libraries publicly.
function(project_add_library target)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC ${A_LIBS})
endfunction()

# project_add_program(<name> QRC <file> LIBS ... [EXPORTS]): a program of the
# calling folder. Every .cpp but main.cpp goes into <name>_lib, which tests
# link; main.cpp becomes the executable. The pictures the .qrc names are drawn
# by samples/genpics into ${CMAKE_BINARY_DIR}/sample-assets (target
# sample_assets); the .qrc names them relative to this build folder, so it is
# copied here and compiled with rcc once genpics has run. EXPORTS exports the
# executable's symbols (functions other programs look up in it).
function(project_add_program name)
  cmake_parse_arguments(A "EXPORTS" "QRC" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")

  set(assets_stamp ${CMAKE_BINARY_DIR}/sample-assets/genpics.stamp)
  set(qrc_copy ${CMAKE_CURRENT_BINARY_DIR}/${A_QRC})
  get_filename_component(qrc_name ${A_QRC} NAME_WE)
  set(qrc_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${qrc_name}.cpp)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${A_QRC} ${qrc_copy} COPYONLY)
  add_custom_command(
    OUTPUT ${qrc_cpp}
    COMMAND Qt6::rcc --name ${qrc_name} --output ${qrc_cpp} ${qrc_copy}
    DEPENDS ${qrc_copy} ${assets_stamp}
    COMMENT "Storing the pictures of ${name}"
    VERBATIM)

  add_library(${name}_lib STATIC ${srcs} ${qrc_cpp})
  target_link_libraries(${name}_lib PUBLIC ${A_LIBS})
  add_dependencies(${name}_lib sample_assets)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
  if(A_EXPORTS)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  endif()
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
