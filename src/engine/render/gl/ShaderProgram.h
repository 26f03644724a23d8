#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/GlApi.h"

namespace lf {

class GlContextInfo;

// A linked vertex + fragment program. Sources carry no version line: the
// context's preamble and the given defines are put in front of both.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // Throws std::runtime_error naming `name` and quoting the driver's log.
    static ShaderProgram Build(const GlContextInfo& context, std::string_view name, std::string_view defines,
                               std::string_view vertexSource, std::string_view fragmentSource);

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // -1 when the program has no such uniform (the driver may drop unused ones).
    GLint Location(const std::string& uniform);

    void Set(const std::string& uniform, int value);
    void Set(const std::string& uniform, float value);
    void Set(const std::string& uniform, const Vec2& value);
    void Set(const std::string& uniform, const Vec3& value);
    void Set(const std::string& uniform, const Vec4& value);
    void Set(const std::string& uniform, const Mat4& value);
    void SetArray(const std::string& uniform, const Mat4* values, int count);

private:
    void Release();

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace lf
