#pragma once

// The OpenGL 3.3 core entry points, linked from the system's GL library (GLVND's libOpenGL
// dispatches them to whatever context is current). Everything the renderer calls is also in
// OpenGL ES 3.0, so the same code serves the web build (WebGL 2) with <GLES3/gl3.h>.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
