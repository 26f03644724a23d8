/*
 * Creates, fills, binds and deletes a 2D texture through a single owned id. InfoOf ties each
 * format to the arguments GL needs, and both Create and Upload go through it, so the first and
 * later uploads agree. Create, Upload and Bind leave the texture bound; the first two use
 * whichever unit is active, whereas Bind selects one. Moving hands over the id and leaves 0
 * behind.
 */
#include "engine/render/gl/GlTexture.h"

#include <utility>

#include "engine/render/gl/PixelImage.h"

namespace lf {

namespace {

struct FormatInfo {
    GLint internal;
    GLenum format;
    GLenum type;
    // Row alignment in bytes that GL assumes when it reads the caller's pixels.
    GLint alignment;
};

FormatInfo InfoOf(GlTexture::TypeFormat f) {
    switch (f) {
        // Single-byte rows are read without padding: at width 3 an alignment of 4 would step 4
        // bytes per row and skew the picture.
        case GlTexture::TypeFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
        case GlTexture::TypeFormat::Depth24: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        case GlTexture::TypeFormat::Rgba8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

}  // namespace

GlTexture::~GlTexture() { Release(); }

// The source's id becomes 0, so its destructor deletes nothing and the texture keeps one owner.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      isMipmapped_(other.isMipmapped_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this == &other) return *this;
    // The texture held so far must go before its id is overwritten. The self-check above keeps
    // this from deleting the one being assigned.
    Release();
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    isMipmapped_ = other.isMipmapped_;
    return *this;
}

void GlTexture::Release() {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
}

GlTexture GlTexture::Create(int width, int height, TypeFormat format, const void* pixels, Options options) {
    GlTexture t;
    // Sizes below 1 are raised to 1, so a texture always has storage.
    t.width_ = width > 0 ? width : 1;
    t.height_ = height > 0 ? height : 1;
    t.format_ = format;
    // Mipmaps are honoured for Rgba8 only; other formats drop the option, which also changes the
    // minifying filter below.
    t.isMipmapped_ = options.isMipmapped && format == TypeFormat::Rgba8;
    glGenTextures(1, &t.id_);
    glBindTexture(GL_TEXTURE_2D, t.id_);
    const FormatInfo info = InfoOf(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, info.alignment);
    glTexImage2D(GL_TEXTURE_2D, 0, info.internal, t.width_, t.height_, 0, info.format, info.type, pixels);
    const GLint mag = options.isLinear ? GL_LINEAR : GL_NEAREST;
    const GLint min = t.isMipmapped_ ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    const GLint wrap = options.isRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (format == TypeFormat::Depth24) {
        // With comparison on, a shadow sampler returns the outcome of reference <= stored depth
        // instead of the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // Without pixels there is nothing to shrink yet; Upload builds the levels once contents
    // arrive.
    if (t.isMipmapped_ && pixels) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

GlTexture GlTexture::FromImage(const PixelImage& image, Options options) {
    // Flipping works on a copy, since the caller's image is const and GL takes the bottom row
    // first.
    PixelImage flipped = image;
    flipped.FlipRows();
    return Create(image.width(), image.height(), TypeFormat::Rgba8, flipped.bytes().data(), options);
}

// Replaces the whole picture, so `pixels` must hold width_ by height_ texels in the texture's own
// format. A null pointer or an empty texture is ignored.
void GlTexture::Upload(const void* pixels) {
    if (!id_ || !pixels) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    const FormatInfo info = InfoOf(format_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, info.alignment);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, info.format, info.type, pixels);
    if (isMipmapped_) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace lf
