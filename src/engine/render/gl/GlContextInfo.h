#pragma once
#include <string>

namespace lf {

// What the current GL context is, read once after it is made current. Shaders
// are written once and get the version line of the context's dialect.
class GlContextInfo {
public:
    // Reads the current context; call with a context current.
    static GlContextInfo Query();

    bool isGles() const { return isGles_; }
    const std::string& version() const { return version_; }
    const std::string& renderer() const { return renderer_; }
    int maxTextureSize() const { return maxTextureSize_; }
    // "#version 300 es" plus precision lines, or "#version 330 core".
    std::string ShaderPreamble() const;

    // For tests and for callers that know the dialect without a context.
    static GlContextInfo Make(bool isGles, std::string version);

private:
    bool isGles_ = true;
    std::string version_;
    std::string renderer_;
    int maxTextureSize_ = 2048;
};

}  // namespace lf
