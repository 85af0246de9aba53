#pragma once
// The OpenGL entry points: libepoxy on the desktop; in the browser, WebGL 2 through
// Emscripten's OpenGL ES 3.0 headers (there is nothing to load at run time there).

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
