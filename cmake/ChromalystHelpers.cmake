# chromalyst_library(NAME SOURCES... [DEPS ...]) — a static library of ours with
# the project warnings and src/ on the include path (headers are included as
# "link/FrameCodec.h", "colorimetry/Spectrum.h", ...).
function(chromalyst_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${CHROMALYST_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# chromalyst_test(NAME [ONE_PROCESS] SOURCES... [DEPS ...] [LABELS ...]) — one
# GoogleTest program registered with ctest, its test cases discovered
# individually; ONE_PROCESS registers the program as one test instead, for
# cases that share something costly to start (a database server).
function(chromalyst_test name)
  cmake_parse_arguments(ARG "ONE_PROCESS" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE CHROMALYST_BUILD_DIR_PATH="${CMAKE_BINARY_DIR}")
  target_compile_options(${name} PRIVATE ${CHROMALYST_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  include(GoogleTest)
  # Lists inside PROPERTIES must have their separators escaped, or the second
  # item is read as a property name.
  string(REPLACE ";" "\\;" labels "${ARG_LABELS}")
  if(ARG_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}"
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  # Parameter values print as raw bytes (addresses): keep the stable index names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
