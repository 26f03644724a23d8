/*
 * Compiles and links GLSL programs, owns the resulting GL handle and caches uniform locations by
 * name. Build throws with the driver's log on failure, so a program it returns is linked.
 * Ownership moves with the object and the handle is deleted once. The Set functions take only a
 * location and write to whichever program is current, so Use must come first.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/gl/GlContextInfo.h"

namespace lf {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator. At least one zero byte is kept, so an absent
    // log reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// The caller owns the shader returned; a failed one is deleted here, after its log has been read.
GLuint Compile(GLenum stage, std::string_view name, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    throw std::runtime_error("shader '" + std::string(name) + "' (" + stageName + ") does not compile: " + log);
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(other.program_), locations_(std::move(other.locations_)) {
    other.program_ = 0;
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this == &other) return *this;
    // The program held so far is deleted before the new handle is taken, or it would leak.
    Release();
    program_ = other.program_;
    locations_ = std::move(other.locations_);
    other.program_ = 0;
    return *this;
}

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

ShaderProgram ShaderProgram::Build(const GlContextInfo& context, std::string_view name, std::string_view defines,
                                   std::string_view vertexSource, std::string_view fragmentSource) {
    // Both stages get the same preamble and defines ahead of their source, so their variants
    // agree. The newline keeps the last define from running into the first source line.
    const std::string head = context.ShaderPreamble() + std::string(defines) + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, name, head + std::string(vertexSource));
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, name, head + std::string(fragmentSource));
    } catch (...) {
        // Nothing else owns the vertex shader yet, so it must be freed by hand when the fragment
        // stage throws.
        glDeleteShader(vs);
        throw;
    }
    ShaderProgram program;
    program.program_ = glCreateProgram();
    glAttachShader(program.program_, vs);
    glAttachShader(program.program_, fs);
    glLinkProgram(program.program_);
    // An attached shader is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.program_, GL_LINK_STATUS, &ok);
    // The throw destroys the local program, which deletes its handle.
    if (!ok) throw std::runtime_error("shader '" + std::string(name) + "' does not link: " + ProgramLog(program.program_));
    return program;
}

// A missing uniform gives -1, which is cached too, and GL ignores writes to that location.
GLint ShaderProgram::Location(std::string_view uniform) {
    if (auto it = locations_.find(uniform); it != locations_.end()) return it->second;
    const std::string name(uniform);
    GLint location = glGetUniformLocation(program_, name.c_str());
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::Set(GLint location, int value) { glUniform1i(location, value); }
void ShaderProgram::Set(GLint location, float value) { glUniform1f(location, value); }
void ShaderProgram::Set(GLint location, const Vec2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(GLint location, const Vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(GLint location, const Vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(GLint location, const Mat4& value) {
    // glm stores matrices by column as GL expects, so no transpose is needed.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::SetArray(std::string_view uniform, const Mat4* values, int count) {
    if (count <= 0) return;
    // The matrices must lie contiguously from values[0], and this program must be in use.
    glUniformMatrix4fv(Location(uniform), count, GL_FALSE, glm::value_ptr(values[0]));
}

}  // namespace lf
