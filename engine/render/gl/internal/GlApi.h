#pragma once
// The OpenGL entry points the GL device uses, from the platform's own headers: OpenGL 3.3 core on
// the desktop (prototypes straight from libGL, no loader), OpenGL ES 3.0 / WebGL 2 in the browser.
// The device keeps to what both offer. Included by the GL device's sources only.
// MELODEX_GL_FORCE_ES builds the ES flavour on the desktop too (a test runs it in an ES 3.0
// context, the nearest thing to WebGL 2 without a browser).
#if defined(__EMSCRIPTEN__) || defined(MELODEX_GL_FORCE_ES)
#include <GLES3/gl3.h>
#define MELODEX_GL_ES 1
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#define MELODEX_GL_ES 0
#endif
