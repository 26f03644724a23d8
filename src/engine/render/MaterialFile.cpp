/*
 * Turns a JSON object into a Material, read from disk by Load or handed straight to FromJson.
 * Unknown keys are refused first, then name and shader are set, then the three sections go in
 * through the material's setters. The first fault throws, so a caller gets a complete material or
 * none.
 */
#include "engine/render/MaterialFile.h"

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/Template.h"

namespace lf {

namespace {
// Maps two hex digits to 0 to 1: "80" is 128 / 255, about 0.502. IsHex must have passed before,
// since std::stoul throws on a bad first digit and stops silently at a bad second one.
float HexByte(const std::string& s, size_t at) { return static_cast<float>(std::stoul(s.substr(at, 2), nullptr, 16)) / 255.0f; }

// Searches from position 1 to step over the '#', which the caller checks.
bool IsHex(const std::string& s) {
    return s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}
}  // namespace

std::shared_ptr<Material> MaterialFile::Load(const std::filesystem::path& file, const std::string& path) {
    return FromJson(Template::ReadJsonFile(file.string(), path), path);
}

Vec4 MaterialFile::ReadColor(const Json& j, const std::string& path, const std::string& where) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' || !IsHex(s)) {
            throw ContentError(path, where, "expected a colour \"#RRGGBB[AA]\", got \"" + s + "\"");
        }
        // "#FF000080" gives (1, 0, 0, 0.502); without the last pair alpha is 1.
        return {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        throw ContentError(path, where, "expected a colour: \"#RRGGBB[AA]\" or 3 or 4 numbers");
    }
    // Starting from ones leaves alpha at 1 for three numbers: [0, 0, 0] becomes (0, 0, 0, 1).
    Vec4 c(1);
    for (size_t i = 0; i < j.size(); ++i) {
        // Tested after narrowing to float, because 1e39 is a valid JSON number yet overflows a
        // float.
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            throw ContentError(path, where + "/" + std::to_string(i), "expected a number");
        }
        c[static_cast<int>(i)] = j[i].get<float>();
    }
    return c;
}

// Null means the key is absent; an explicit JSON null is not an object and throws. The pointer
// leads into `json` and lasts no longer than it.
const MaterialFile::Json* MaterialFile::Section(const Json& json, const char* key, const std::string& path) {
    auto it = json.find(key);
    if (it == json.end()) return nullptr;
    if (!it->is_object()) throw ContentError(path, std::string("/") + key, "expected an object of named properties");
    return &*it;
}

std::shared_ptr<Material> MaterialFile::FromJson(const Json& json, const std::string& path) {
    if (!json.is_object()) throw ContentError(path, "", "a material file holds one JSON object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& k = it.key();
        // A misspelt key such as "color" fails here instead of being silently ignored.
        if (k != "name" && k != "shader" && k != "colors" && k != "floats" && k != "textures") {
            throw ContentError(path, "/" + k, "unknown key (name, shader, colors, floats, textures)");
        }
    }
    auto m = std::make_shared<Material>(std::filesystem::path(path).stem().string());
    for (const char* key : {"name", "shader"}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_string() || it->get<std::string>().empty()) {
            throw ContentError(path, std::string("/") + key, "expected a non-empty string");
        }
        (std::string(key) == "name" ? m->name : m->shader) = it->get<std::string>();
    }
    if (const Json* colors = Section(json, "colors", path)) {
        for (auto it = colors->begin(); it != colors->end(); ++it) {
            m->SetColor(it.key(), ReadColor(it.value(), path, "/colors/" + it.key()));
        }
    }
    if (const Json* floats = Section(json, "floats", path)) {
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            if (!it->is_number() || !std::isfinite(it->get<float>())) {
                throw ContentError(path, "/floats/" + it.key(), "expected a number");
            }
            m->SetFloat(it.key(), it->get<float>());
        }
    }
    if (const Json* textures = Section(json, "textures", path)) {
        for (auto it = textures->begin(); it != textures->end(); ++it) {
            const std::string where = "/textures/" + it.key();
            if (it->is_null()) {
                // Stores an empty asset, so HasTexture answers true although there is no texture.
                m->SetTexture(it.key(), {});
                continue;
            }
            if (!it->is_string()) throw ContentError(path, where, "expected a texture path or null");
            try {
                m->SetTexture(it.key(), Assets::Load<Texture>(it->get<std::string>()));
            } catch (const ContentError& e) {
                // Rethrown so the error names this material and property, with the texture's own
                // message kept at the end.
                throw ContentError(path, where, std::string("cannot load texture: ") + e.what());
            }
        }
    }
    return m;
}

}  // namespace lf
