/*
 * Makes textures in two ways: Solid fills RGBA pixels with one colour, while Load reads just the
 * first 24 bytes of an image file to tell its format. A PNG yields its size from those bytes; a
 * JPEG is accepted with its size left at 0. Load leaves pixels empty in both cases.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/ContentError.h"

namespace lf {

namespace {
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Puts the first byte highest, whatever the machine's byte order: 00 00 02 80 gives 640.
uint32_t BigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Adding 0.5 rounds instead of cutting off: 0.5 becomes 127.5, then 128. Values outside 0..1 are
// clamped first.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, const Vec4& color) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    // A size of zero or below becomes 1, so there is at least one pixel.
    t->width = std::max(width, 1);
    t->height = std::max(height, 1);
    const std::array<uint8_t, 4> px{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    t->pixels.reserve(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
    for (int i = 0; i < t->width * t->height; ++i) t->pixels.insert(t->pixels.end(), px.begin(), px.end());
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open the image file");
    std::array<uint8_t, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than 24 bytes is no error yet: gcount tells how much of head is real.
    const auto got = static_cast<size_t>(in.gcount());
    auto t = std::make_shared<Texture>();
    t->name = std::filesystem::path(path).stem().string();
    t->path = path;
    if (got >= 24 && std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin())) {
        // A PNG has its 8-byte signature, a 4-byte chunk length and the chunk's name at 12, then
        // the width at 16 and the height at 20.
        if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) throw ContentError(path, "IHDR", "PNG header chunk missing");
        // Capped while still unsigned, so that a huge value can't turn negative as an int.
        t->width = static_cast<int>(std::min<uint32_t>(BigEndian32(head.data() + 16), 1u << 16));
        t->height = static_cast<int>(std::min<uint32_t>(BigEndian32(head.data() + 20), 1u << 16));
        if (t->width == 0 || t->height == 0) throw ContentError(path, "IHDR", "image without pixels");
        return t;
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return t;
    throw ContentError(path, "", "not a PNG or JPEG image");
}

}  // namespace lf
