#pragma once
#include <cstdint>

#include "engine/render/gl/GlApi.h"

namespace lf {

class PixelImage;

// One GL texture object, owned.
class GlTexture {
public:
    enum class TypeFormat { Rgba8, R8, Depth24 };
    struct Options {
        bool isLinear = true;
        bool isMipmapped = false;
        bool isRepeat = false;
    };

    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;

    // `pixels` may be null (contents undefined until uploaded); rows bottom first.
    static GlTexture Create(int width, int height, TypeFormat format, const void* pixels, Options options);
    // A picture whose rows run from the top, as painted and as PNG files store them.
    static GlTexture FromImage(const PixelImage& image, Options options);

    void Upload(const void* pixels);
    void Bind(int unit) const;

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isValid() const { return id_ != 0; }

private:
    void Release();

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TypeFormat format_ = TypeFormat::Rgba8;
    bool isMipmapped_ = false;
};

}  // namespace lf
