#pragma once
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlTexture.h"

namespace lf {

// A depth texture the directional light draws into, with its framebuffer.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes (or remakes at a new size) the map; false when the driver refuses the framebuffer.
    bool Ensure(int size);
    // Unbinds the map from `readingUnit` first: a texture must not be sampled while drawn into.
    void BeginDraw(int readingUnit);
    void BindForReading(int unit) const { depth_.Bind(unit); }
    int size() const { return size_; }
    bool isReady() const { return framebuffer_ != 0; }

private:
    void Release();

    GLuint framebuffer_ = 0;
    GlTexture depth_;
    int size_ = 0;
};

}  // namespace lf
