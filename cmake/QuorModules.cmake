# One target per system. Every .cpp below a system's folders is part of it, so adding a file never
# means touching a build file.
#
# Include roots are private: each target publishes a root of its own under the build folder that
# holds only its folders (as links to the sources), so "#include "run/X.h"" resolves only in
# targets that link the run's target. An include that runs against the layering is a build error.

set(QUOR_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include")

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
# What every target's private precompiled header holds: the standard headers nearly all files use.
# Game-specific and library headers stay out, so that a missing include shows in the file itself.
set(QUOR_PCH_HEADERS <vector> <string> <memory> <functional> <unordered_map>)

# Makes ROOT/FOLDER show the source folder src/FOLDER. With EXCLUDE, ROOT/FOLDER is a real folder
# of links to each entry of src/FOLDER but the excluded subfolders (targets of their own); the
# entries are globbed, so a new file there reconfigures the build.
function(_quor_publish_folder root folder)
  cmake_parse_arguments(QP "" "" "EXCLUDE" ${ARGN})
  set(source "${CMAKE_SOURCE_DIR}/src/${folder}")
  set(shown "${root}/${folder}")
  get_filename_component(parent "${shown}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT QP_EXCLUDE)
    if(NOT IS_SYMLINK "${shown}")
      file(REMOVE_RECURSE "${shown}")
      file(CREATE_LINK "${source}" "${shown}" SYMBOLIC)
    endif()
    return()
  endif()
  if(IS_SYMLINK "${shown}")
    file(REMOVE "${shown}")
  endif()
  file(MAKE_DIRECTORY "${shown}")
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/*")
  list(REMOVE_ITEM entries ${QP_EXCLUDE})
  file(GLOB stale LIST_DIRECTORIES true RELATIVE "${shown}" "${shown}/*")
  foreach(entry IN LISTS stale)
    if(NOT entry IN_LIST entries)
      file(REMOVE "${shown}/${entry}")
    endif()
  endforeach()
  foreach(entry IN LISTS entries)
    if(NOT EXISTS "${shown}/${entry}")
      file(CREATE_LINK "${source}/${entry}" "${shown}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# quor_system(NAME FOLDERS f... [EXCLUDE sub...] [SKIP file.cpp...] [USES targets...]
#             [REACHES targets...] [LIBS libs...])
#   FOLDERS  folders below src/ that make up the system (their .cpp files and their headers)
#   EXCLUDE  subfolders of those that are systems of their own
#   SKIP     source files (below src/) that belong to no library, such as the program's main()
#   USES     systems below this one: headers may include theirs (passed on to users)
#   REACHES  systems above this one that the rules lean on from sources only (a singleton, a
#            screen): visible to this system's .cpp files, never passed on through its headers
#   LIBS     outside libraries, passed on
function(quor_system name)
  cmake_parse_arguments(QS "" "" "FOLDERS;EXCLUDE;SKIP;USES;REACHES;LIBS" ${ARGN})
  set(root "${QUOR_INCLUDE_ROOTS}/${name}")
  set(sources)
  foreach(folder IN LISTS QS_FOLDERS)
    set(excluded)
    foreach(ex IN LISTS QS_EXCLUDE)
      if(ex MATCHES "^${folder}/")
        string(REGEX REPLACE "^${folder}/" "" sub "${ex}")
        list(APPEND excluded "${sub}")
      endif()
    endforeach()
    _quor_publish_folder("${root}" "${folder}" EXCLUDE ${excluded})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(ex IN LISTS QS_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${ex}(/|$)")
    endforeach()
    foreach(skipped IN LISTS QS_SKIP)
      list(REMOVE_ITEM found "${CMAKE_SOURCE_DIR}/src/${skipped}")
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  quor_filter_platform_sources(sources)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${QS_USES} ${QS_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${QS_USES} ${QS_LIBS})
  if(QS_REACHES)
    target_link_libraries(${name} PRIVATE ${QS_REACHES})
  endif()
  target_precompile_headers(${name} PRIVATE ${QUOR_PCH_HEADERS})
  if(QUOR_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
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
  if(QUOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUOR_ASSETS=${CMAKE_SOURCE_DIR}/assets;QUOR_BIN_DIR=${CMAKE_BINARY_DIR}")
endfunction()
