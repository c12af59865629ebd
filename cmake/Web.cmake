# The browser build (emscripten): the same sources, the libraries that scripts/build-web built
# from Debian's source packages, and a page around the program.

# The browser's standard library (libc++ 13) lacks some of what GCC's has; say so plainly, with
# what to use instead, rather than through a wall of template errors.
# The desktop tests run the same check (web_portable_sources).
execute_process(COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/check_portable.py ${CMAKE_SOURCE_DIR}/src
                RESULT_VARIABLE portable)
if(NOT portable EQUAL 0)
  message(FATAL_ERROR "The shared sources use what the browser build lacks (listed above).")
endif()

# Built static, the SDL libraries name their targets X::X-static; the game links X::X. The
# mixer's own config does not pull in the Vorbis decoder it was built with.
find_package(Vorbis CONFIG REQUIRED)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE Vorbis::vorbisfile)

find_package(SndFile CONFIG REQUIRED)
# The names the desktop build links, standing for what the browser build has instead: sndfile
# built for the web, and no libcurl (GETs go through the browser's fetch).
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SNDFILE INTERFACE SndFile::sndfile)
add_library(CURL::libcurl INTERFACE IMPORTED)

# Exceptions are part of the game's error handling (load errors name the file and the fault).
add_compile_options(-fexceptions)
# The engine's tasks hand control from one coroutine to the next (symmetric transfer), which
# clang compiles to WebAssembly tail calls (in every current browser: Chrome 112, Firefox 121,
# Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The coroutine types come from <experimental/coroutine> here (platform/Coroutine.h), which
# clang 14 announces as going away; it is what this library has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Sources that only make sense on a desktop, left out of the browser build.
# (libcurl, helper programs, the desktop's service set; the browser's is services/browser/).
set(QUOR_DESKTOP_ONLY_SOURCES
    "/platform/services/(CurlWebClient|CurlLibrary|ProcessLauncher|DesktopUrlOpener|DesktopNotifications|DesktopServices)\\.cpp$")

set(QUOR_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page and the program go")

# Links the program as quor.js + quor.wasm + quor.data (the assets and the fonts) and puts the
# page beside it.
function(quor_web_program target)
  set(out ${QUOR_WEB_OUTPUT})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME quor SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${out})
  # A file, because CMake would split the $-names and the commas of the flag itself.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.rsp
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall")
  set(fonts
      /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
      /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
      /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
  # "SHELL:" keeps each flag with its file: CMake folds repeated options into one otherwise.
  set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(font IN LISTS fonts)
    list(APPEND packed "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    "@${CMAKE_BINARY_DIR}/web-library-funcs.rsp"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sENVIRONMENT=web -sFETCH=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_quor_print_summary']"
    --pre-js ${CMAKE_SOURCE_DIR}/web/quor-pre.js
    ${packed})
  # The assets are packed at link time; scripts/build-web relinks so that changed ones go in.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/quor-pre.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${out}/index.html)
endfunction()
