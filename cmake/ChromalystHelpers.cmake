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
  set_property(GLOBAL APPEND PROPERTY CHROMALYST_TEST_TARGETS ${name})
  target_compile_definitions(${name} PRIVATE CHROMALYST_BUILD_DIR_PATH="${CMAKE_BINARY_DIR}")
  target_compile_options(${name} PRIVATE ${CHROMALYST_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  include(GoogleTest)
  # Lists inside PROPERTIES must have their separators escaped, or the second
  # item is read as a property name.
  string(REPLACE ";" "\\;" labels "${ARG_LABELS}")
  if(ARG_ONE_PROCESS)
    # The sanitizer build leaves programs that link Qt unbuilt; name them as
    # gtest_discover_tests names an unbuilt program, so that run skips them.
    set(test_name ${name})
    if(CHROMALYST_SANITIZE)
      set_property(GLOBAL PROPERTY CHROMALYST_QT_WALK_SEEN "")
      chromalyst_links_qt(${name} uses_qt)
      if(uses_qt)
        set(test_name ${name}_NOT_BUILT)
      endif()
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES LABELS "${labels}"
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  # Parameter values print as raw bytes (addresses): keep the stable index names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Whether `target` links Qt, itself or through any library it links.
function(chromalyst_links_qt target result)
  get_property(seen GLOBAL PROPERTY CHROMALYST_QT_WALK_SEEN)
  if(target IN_LIST seen)
    set(${result} OFF PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY CHROMALYST_QT_WALK_SEEN ${target})
  set(libraries)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(more ${target} ${property})
    if(more)
      list(APPEND libraries ${more})
    endif()
  endforeach()
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library MATCHES "^Qt6?::")
      set(${result} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${library})
      chromalyst_links_qt(${library} found)
      if(found)
        set(${result} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${result} OFF PARENT_SCOPE)
endfunction()

# chromalyst-qt-free-tests: the test programs that link no Qt. The sanitizer
# build builds these with the three programs (the window runs under the
# sanitizers on its own, tests/e2e/window-run) rather than every widget test.
function(chromalyst_qt_free_tests_target)
  get_property(tests GLOBAL PROPERTY CHROMALYST_TEST_TARGETS)
  set(qt_free)
  foreach(test IN LISTS tests)
    set_property(GLOBAL PROPERTY CHROMALYST_QT_WALK_SEEN "")
    chromalyst_links_qt(${test} uses_qt)
    if(NOT uses_qt)
      list(APPEND qt_free ${test})
    endif()
  endforeach()
  add_custom_target(chromalyst-qt-free-tests)
  if(qt_free)
    add_dependencies(chromalyst-qt-free-tests ${qt_free})
  endif()
endfunction()

# TestIndexNamesOnlyRealTests: every case tests/INDEX.md lists is in one of
# the test programs. Only a build with every program (the GUI on) can judge.
function(chromalyst_test_index_check)
  if(NOT CHROMALYST_WITH_GUI)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY CHROMALYST_TEST_TARGETS)
  set(programs)
  foreach(test IN LISTS tests)
    list(APPEND programs $<TARGET_FILE:${test}>)
  endforeach()
  add_test(NAME TestIndexNamesOnlyRealTests
           COMMAND ${CMAKE_SOURCE_DIR}/tests/build/check-test-index
                   ${CMAKE_SOURCE_DIR}/tests/INDEX.md ${programs})
  set_tests_properties(TestIndexNamesOnlyRealTests PROPERTIES LABELS build SKIP_RETURN_CODE 77
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
