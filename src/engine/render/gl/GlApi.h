#pragma once
// The one place the GL headers come in. The renderer is written against
// OpenGL ES 3.0; desktop GL 3.3 core offers every entry point it uses.
#include <GLES3/gl3.h>
