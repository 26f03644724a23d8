/*
 * Builds sprites from content files. Load() turns a PNG straight into a sprite covering the whole
 * picture and passes other files to FromJson(), which reads a checked record and copies it over.
 * ReadPngSize() serves both, proving that the picture is a PNG and giving its size from the header
 * without decoding it. Problems with a sprite are thrown as ContentError under the sprite's own
 * path.
 */
#include "engine/ui/SpriteLoader.h"

#include <array>
#include <fstream>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Template.h"

namespace lf {

namespace {

// The content form of a sprite, read through the field reader so that
// every field is checked and named in errors.
struct SpriteRecord {
    std::string texture;
    std::string shape;
    Vec4 rect{0, 0, 1, 1};
    Vec4 border{0, 0, 0, 0};
    Vec4 tint{1, 1, 1, 1};
    // Zero means no size was given; FromJson then picks one.
    Vec2 pixelSize{0, 0};

    void VisitFields(FieldVisitor& v) {
        v("texture", texture);
        v("shape", shape);
        v("rect", rect);
        if (rect.z <= 0 || rect.w <= 0) v.Reject("rect", "a region [x, y, width, height] has a size above 0");
        v("border", border);
        if (glm::any(glm::lessThan(border, Vec4(0)))) v.Reject("border", "borders are 0 or more pixels");
        v("tint", tint);
        v("pixelSize", pixelSize);
        if (pixelSize.x < 0 || pixelSize.y < 0) v.Reject("pixelSize", "a size is 0 or more pixels");
    }
};

uint32_t BigEndian(const unsigned char* b) {
    // Widened to 32 bits before shifting, so a high first byte cannot run into a sign bit. Bytes
    // 0, 0, 1, 0 give 256.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

}  // namespace

bool SpriteLoader::ReadPngSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8-byte signature, the first chunk's length and type, and the width and height
    // at offsets 16 and 20. A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    // The output is written only once signature and chunk type match; a zero side is stored but
    // still reported as failure.
    size = Vec2(static_cast<float>(BigEndian(&head[16])), static_cast<float>(BigEndian(&head[20])));
    return size.x > 0 && size.y > 0;
}

std::shared_ptr<Sprite> SpriteLoader::FromJson(const Json& root, const std::string& path) {
    SpriteRecord r;
    JsonFieldReader reader(path, {});
    RecordAccessOf<SpriteRecord> access(r);
    reader.ReadRecord(root, "", access);
    // The two tests are equal when both fields are given or both are missing, and either case is
    // an error.
    if (r.texture.empty() == r.shape.empty()) throw ContentError(path, "", "a sprite has either a \"texture\" or a \"shape\"");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->texturePath = r.texture;
    sprite->shape = r.shape;
    sprite->rect = r.rect;
    sprite->border = r.border;
    sprite->tint = r.tint;
    sprite->pixelSize = r.pixelSize;
    if (r.texture.empty()) {
        // A drawn shape has no picture to measure, so it gets a default size.
        if (r.pixelSize == Vec2(0)) sprite->pixelSize = Vec2(64, 64);
        return sprite;
    }
    Vec2 pictureSize;
    std::filesystem::path picture;
    try {
        picture = Assets::FileOf(r.texture);
    } catch (const ContentError& e) {
        // Rethrown so that the error names this sprite and its texture field.
        throw ContentError(path, "/texture", e.what());
    }
    std::error_code ec;
    // Only a regular file: opening a FIFO would wait for a writer for ever.
    if (!std::filesystem::is_regular_file(picture, ec) || !ReadPngSize(picture, pictureSize)) {
        throw ContentError(path, "/texture", "'" + r.texture + "' is not a PNG file under the content folder");
    }
    // The default is the size of the region in pixels: half the width and height of a 512x256
    // picture give 256x128.
    if (r.pixelSize == Vec2(0)) sprite->pixelSize = pictureSize * Vec2(r.rect.z, r.rect.w);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLoader::Load(const std::filesystem::path& file, const std::string& path) {
    // The extension alone decides: anything but ".png" is parsed as JSON.
    if (file.extension() != ".png") return FromJson(Template::ReadJsonFile(file.string(), path), path);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->texturePath = path;
    if (!ReadPngSize(file, sprite->pixelSize)) throw ContentError(path, "", "not a PNG file");
    return sprite;
}

}  // namespace lf
