/*
 * Reads the kinds file into EnemyKind values and stops at the first fault with a ContentError.
 * EnemyKindFile::Read checks the outer shape, then hands each entry to a KindReader along with its
 * place in the file, such as "/kinds/2", so that messages can point at the exact field. Ranges,
 * defaults and allowed keys are settled here.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Template.h"
#include "tools/enemycreator/EnemyKind.h"

namespace lf::tools {

namespace {

using Json = nlohmann::ordered_json;

class KindReader {
public:
    explicit KindReader(std::string file) : file_(std::move(file)) {}

    EnemyKind Read(const Json& j, const std::string& p) {
        if (!j.is_object()) throw ContentError(file_, p, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* kKeys[] = {"name", "life", "speedMove", "scale", "body", "armor", "shield", "balloon", "gun"};
            // A misspelt key such as "armour" would otherwise pass unnoticed and leave the default
            // in place. A new field needs its key in this list as well as a read below.
            if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
                throw ContentError(file_, p + "/" + it.key(), "unknown key");
            }
        }
        EnemyKind k;
        k.name = String(j, p, "name", "");
        // The name becomes part of file names and of the enemy's object name. The empty case needs
        // its own test because find_first_not_of finds nothing wrong in an empty string.
        if (k.name.empty() || k.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos) {
            throw ContentError(file_, p + "/name", "a kind's name is lower-case letters, digits and '_'");
        }
        // The range is checked before the cast, and the cast drops any fraction: 20.7 gives 20.
        k.life = static_cast<int>(Number(j, p, "life", 20, 1, 100000));
        k.speedMove = Number(j, p, "speedMove", 1.3f, 0, 10);
        k.scale = Number(j, p, "scale", 1, 0.25f, 4);
        k.body = String(j, p, "body", "");
        k.isArmor = Bool(j, p, "armor");
        k.isShield = Bool(j, p, "shield");
        k.isBalloon = Bool(j, p, "balloon");
        k.isGun = Bool(j, p, "gun");
        return k;
    }

    std::string String(const Json& j, const std::string& p, const char* key, const std::string& fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // Only an absent key takes the fallback; a key that is present with null or another type
        // is an error.
        if (!it->is_string()) throw ContentError(file_, p + "/" + key, "expected a string");
        return it->get<std::string>();
    }

    float Number(const Json& j, const std::string& p, const char* key, float fallback, float lo, float hi) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_number()) throw ContentError(file_, p + "/" + key, "expected a number");
        const float v = it->get<float>();
        // Both bounds are allowed. Written as a negated range test, it also turns away a NaN, for
        // which every comparison is false.
        if (!(v >= lo && v <= hi)) {
            throw ContentError(file_, p + "/" + key, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
        }
        return v;
    }

    bool Bool(const Json& j, const std::string& p, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_boolean()) throw ContentError(file_, p + "/" + key, "expected true or false");
        return it->get<bool>();
    }

private:
    std::string file_;
};

}  // namespace

EnemyKindFile EnemyKindFile::Read(const std::string& path) {
    const Json j = Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path);
    // The order of the tests matters: indexing a const JSON object by a key it lacks is not
    // allowed, so contains has to come first.
    if (!j.is_object() || !j.contains("model") || !j["model"].is_string()) {
        throw ContentError(path, "/model", "expected the path of the model the kinds are made from");
    }
    if (!j.contains("kinds") || !j["kinds"].is_array() || j["kinds"].empty()) {
        throw ContentError(path, "/kinds", "expected an array of at least one kind");
    }
    EnemyKindFile out;
    out.model = j["model"].get<std::string>();
    KindReader reader(path);
    for (size_t i = 0; i < j["kinds"].size(); ++i) {
        const std::string p = "/kinds/" + std::to_string(i);
        out.kinds.push_back(reader.Read(j["kinds"][i], p));
        // Compares the entry just added with those before it and stops short of the entry itself.
        // Two kinds of one name would write to the same template file.
        for (size_t k = 0; k + 1 < out.kinds.size(); ++k) {
            if (out.kinds[k].name == out.kinds.back().name) throw ContentError(path, p + "/name", "two kinds share this name");
        }
    }
    return out;
}

}  // namespace lf::tools
