/*
 * Works out a digest of what an icon is drawn from, and keeps a map from icon file names to
 * digests on disk. Digest stages each template as the renderer does, hashes the result, and
 * gathers the materials and pictures it names. Those are hashed last, by name and by bytes. What
 * is hashed, and in which order, is part of the stored format: changing either makes new digests
 * differ from the kept ones.
 */
#include "tools/icons/IconSources.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonInput.h"
#include "tools/icons/IconStaging.h"

namespace lf::tools {

namespace {

using Json = nlohmann::ordered_json;

// 64-bit FNV-1a, carried from one Add to the next, so the order of the parts matters.
class Fnv {
public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ULL;
        hash_ = (hash_ ^ 0xff) * 0x100000001b3ULL;  // ends each part, so parts cannot run together
    }
    std::string Hex() const {
        std::ostringstream s;
        s << std::hex;
        // Leading zeros are kept, so a digest has 16 digits whatever its value.
        s.width(16);
        s.fill('0');
        s << hash_;
        return s.str();
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode stops Windows from changing line ends, which would alter the digest.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsLook(const std::string& s) {
    auto ends = [&](std::string_view tail) { return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0; };
    return ends(".material.json") || ends(".png") || ends(".sprite.json");
}

// Every material and picture a content file names, and what those name in turn.
void CollectLooks(const Json& node, const std::filesystem::path& root, std::set<std::string>& found) {
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        // A name already found ends the walk here, so materials that name each other cannot
        // recurse forever. That is why a name is inserted before its own file is read.
        if (!IsLook(s) || found.count(s) || !std::filesystem::is_regular_file(root / s)) return;
        found.insert(s);
        // Pictures end here; a material or sprite file is JSON and may name more looks.
        if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) {
            try {
                CollectLooks(JsonInput::ReadContent(root / s, s), root, found);
            } catch (const ContentError&) {
                // A broken material still counts by its bytes; the validator names its fault.
            }
        }
        return;
    }
    if (node.is_array() || node.is_object()) {
        for (const auto& item : node) CollectLooks(item, root, found);
    }
}

}  // namespace

std::string IconSources::Digest(const IconEntry& entry, const IconList& list, const std::filesystem::path& contentRoot) {
    Fnv h;
    h.Add(std::to_string(kRecipeVersion));
    h.Add(std::to_string(list.size) + " " + std::to_string(list.margin));
    h.Add(entry.recipe);
    // Sorted and free of repeats: a picture shared by two models is hashed once, and the order
    // does not hang on where it was found.
    std::set<std::string> looks;
    for (const IconModel& m : entry.models) {
        // Only what the picture shows counts: a whip's tuning may change without redrawing it.
        const Json staged = IconStaging::Stage(JsonInput::ReadContent(contentRoot / m.templatePath, m.templatePath), m.pose,
                                               m.templatePath);
        h.Add(staged.dump());
        CollectLooks(staged, contentRoot, looks);
    }
    for (const std::string& look : looks) {
        h.Add(look);
        h.Add(ReadBytes(contentRoot / look));
    }
    return h.Hex();
}

std::map<std::string, std::string> IconSources::Read(const std::filesystem::path& contentRoot) {
    std::map<std::string, std::string> out;
    if (!std::filesystem::exists(contentRoot / kFile)) return out;
    const Json json = JsonInput::ReadContent(contentRoot / kFile, kFile);
    if (!json.is_object()) throw ContentError(kFile, "", "expected an object of icon file names and digests");
    for (const auto& item : json.items()) {
        if (!item.value().is_string()) throw ContentError(kFile, "/" + item.key(), "expected a digest string");
        out[item.key()] = item.value().get<std::string>();
    }
    return out;
}

void IconSources::Write(const std::filesystem::path& contentRoot, const std::map<std::string, std::string>& digests) {
    Json json = Json::object();
    // The map is sorted by name, so the same digests give the same file text.
    for (const auto& [file, digest] : digests) json[file] = digest;
    std::ofstream out(contentRoot / kFile, std::ios::binary | std::ios::trunc);
    out << json.dump(1) << "\n";
    if (!out) throw std::runtime_error((contentRoot / kFile).string() + ": cannot be written");
}

}  // namespace lf::tools
