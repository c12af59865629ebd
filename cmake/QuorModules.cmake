# Each build leaves out the other one's platform code: browser/ folders are for the browser build,
# QUOR_DESKTOP_ONLY_SOURCES (a regex, set by cmake/Web.cmake) for the desktop.
function(quor_filter_platform_sources var)
  set(list ${${var}})
  if(EMSCRIPTEN)
    if(QUOR_DESKTOP_ONLY_SOURCES)
      list(FILTER list EXCLUDE REGEX "${QUOR_DESKTOP_ONLY_SOURCES}")
    endif()
  else()
    list(FILTER list EXCLUDE REGEX "/browser/")
  endif()
  set(${var} ${list} PARENT_SCOPE)
endfunction()

# One static library per source folder: every .cpp below the folder is part of it, so adding a
# file never means touching a build file. Subfolders that are modules of their own are excluded
# by the caller.
function(quor_module name dir)
  cmake_parse_arguments(QM "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex IN LISTS QM_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  quor_filter_platform_sources(sources)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${QM_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${QM_DEPS})
endfunction()

# One test program per folder below tests/unit, tests/scene and tests/e2e.
function(quor_test_folder group dir)
  cmake_parse_arguments(QT "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  get_filename_component(leaf "${dir}" NAME)
  set(target "${group}_${leaf}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE quor_test_support ${QT_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM quor_test_support)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUOR_ASSETS=${CMAKE_SOURCE_DIR}/assets;QUOR_BIN_DIR=${CMAKE_BINARY_DIR}")
endfunction()
