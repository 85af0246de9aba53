# The browser build (Emscripten): WebGL 2, no threads, the game's files packed into one
# .data file that the page loads before main() runs.

# Exceptions are not caught in the page (Emscripten's default): a throw stops the game with
# the page's error cover instead of a log line. Catching would route every call that has
# cleanups through JavaScript, which is slow, and it unwinds the C stack when the browser
# takes over the main loop, freeing what the frame loop still uses (see app/web/MainLoop.cpp).
# Coroutines hand control from one to the next with tail calls (WebAssembly's tail-call
# feature: Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Missing pieces of the older C++ library that comes with Debian's Emscripten.
include_directories(SYSTEM BEFORE ${CMAKE_CURRENT_LIST_DIR}/web-include)
# Header-only libraries the desktop finds in /usr/include (build-web copies them beside the
# libraries built for wasm).
find_path(QM_WEB_GLM_INCLUDE glm/glm.hpp REQUIRED)
include_directories(SYSTEM ${QM_WEB_GLM_INCLUDE})
list(REMOVE_ITEM QM_WARNINGS -Wshadow=local) # GCC's spelling; clang warns on -Wshadow alone

# Tools run at build time under node, with the host's file system as theirs. Emscripten's
# default emulator line passes node a flag newer nodes refuse, for threads we do not use.
find_program(QM_NODE NAMES nodejs node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QM_NODE})
function(qm_web_tool target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
endfunction()

# qm_web_page(<target> FILES <host path>...): links the target as <target>.html with its .js,
# .wasm and .data. Each file or folder is packed at its own path, so code reads it where the
# desktop build reads it.
function(qm_web_page target)
  cmake_parse_arguments(W "" "" "FILES" ${ARGN})
  set(web ${CMAKE_SOURCE_DIR}/app/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
    -lidbfs.js
    --js-library ${web}/library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=qm_web_helpers
    --shell-file ${web}/shell.html
    --pre-js ${web}/profile.js)
  foreach(f ${W_FILES})
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${f}@${f}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/profile.js ${web}/library.js)
endfunction()
