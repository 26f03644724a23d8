/*
 * Builds a minimal shader program, draws one degenerate triangle with it, waits for GL to finish
 * and then unbinds what it used.
 */
#include "engine/render/gl/GlWarmUp.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/LeakCheckPause.h"
#include "engine/render/gl/ShaderProgram.h"

namespace lf {

void GlWarmUp::Run() {
    // Declared before the program, so it is destroyed after it and the pause also spans the
    // program's clean-up.
    const LeakCheckPause pause;
    ShaderProgram program;
    try {
        program = ShaderProgram::Build(GlContextInfo::Query(), "warm-up", "",
                                       "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }",
                                       "layout(location = 0) out vec4 oColor;\nvoid main() { oColor = vec4(0.0); }");
    } catch (const std::runtime_error& e) {
        // A failed build costs only the warm-up: it is logged and start-up goes on.
        Log::Warn("GL warm-up skipped: {}", e.what());
        return;
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    // Desktop core contexts refuse to draw without a vertex array bound, even when no attribute is
    // read.
    glBindVertexArray(vao);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);  // three vertices at one point: no pixel drawn
    glFinish();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glUseProgram(0);
}

}  // namespace lf
