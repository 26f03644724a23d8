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
    // Looked up once per name; code that sets a uniform every draw keeps the
    // location and sets it by that.
    GLint Location(std::string_view uniform);

    void Set(std::string_view uniform, int value) { Set(Location(uniform), value); }
    void Set(std::string_view uniform, float value) { Set(Location(uniform), value); }
    void Set(std::string_view uniform, const Vec2& value) { Set(Location(uniform), value); }
    void Set(std::string_view uniform, const Vec3& value) { Set(Location(uniform), value); }
    void Set(std::string_view uniform, const Vec4& value) { Set(Location(uniform), value); }
    void Set(std::string_view uniform, const Mat4& value) { Set(Location(uniform), value); }
    void SetArray(std::string_view uniform, const Mat4* values, int count);

    // By location, for the program in use; -1 is ignored as GL ignores it.
    static void Set(GLint location, int value);
    static void Set(GLint location, float value);
    static void Set(GLint location, const Vec2& value);
    static void Set(GLint location, const Vec3& value);
    static void Set(GLint location, const Vec4& value);
    static void Set(GLint location, const Mat4& value);

private:
    // Names looked up by view without making a string each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void Release();

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace lf
