/*
 * Builds the cipher settings from JSON text, a parsed tree or a content file; all three routes
 * meet in FromJson, which does the checking. Errors name the file and the key, and no settings
 * object is returned unless both blocks are well formed and the key is one DesCbc accepts.
 */
#include "game/persistence/SaveSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Returns -1 for a non-hexadecimal character, which the caller tests before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs `json` to be an object, which FromJson checks first. The length test must precede the
// loop, which reads 16 characters without further bounds checks.
DesCbc::Block ReadBlock(const Json& json, const char* key, const std::string& path) {
    auto it = json.find(key);
    if (it == json.end()) throw ContentError(path, key, "missing; expected 16 hexadecimal digits (8 bytes)");
    if (!it->is_string()) throw ContentError(path, key, "expected a string of 16 hexadecimal digits (8 bytes)");
    const std::string text = it->get<std::string>();
    if (text.size() != 16) {
        throw ContentError(path, key,
                           "expected 16 hexadecimal digits (8 bytes), got " + std::to_string(text.size()) + " characters");
    }
    DesCbc::Block block{};
    for (size_t i = 0; i < block.size(); ++i) {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) throw ContentError(path, key, "\"" + text + "\" is not hexadecimal");
        // The first digit of a pair is the high half: "1F" gives 1 * 16 + 15 = 31.
        block[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return block;
}

}  // namespace

std::shared_ptr<SaveSettings> SaveSettings::Parse(std::string_view text, const std::string& path) {
    return FromJson(JsonInput::ParseContent(text, path), path);
}

std::shared_ptr<SaveSettings> SaveSettings::FromJson(const nlohmann::ordered_json& json, const std::string& path) {
    if (!json.is_object()) throw ContentError(path, "", "expected a JSON object");
    // Unknown keys are errors, so a misspelt name is reported as such instead of as a missing
    // value.
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "secret" && key != "addSecret") throw ContentError(path, key, "no such setting");
    }
    auto settings = std::make_shared<SaveSettings>();
    settings->secret = ReadBlock(json, "secret", path);
    settings->addSecret = ReadBlock(json, "addSecret", path);
    // Checked at load so that the error can name the file and field; the DesCbc constructor would
    // throw without either. Only the key is tested, as the rule does not concern the vector.
    if (DesCbc::IsWeakKey(settings->secret)) {
        throw ContentError(path, "secret", "is a DES weak or semi-weak key, which the cipher refuses");
    }
    return settings;
}

std::shared_ptr<SaveSettings> SaveSettings::Load(const std::filesystem::path& file, const std::string& path) {
    const Json json = JsonInput::ReadContent(file, path);
    return FromJson(json, path);
}

}  // namespace lf
