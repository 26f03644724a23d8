/*
 * Reads the physics settings from JSON, checks them and applies them to state the whole engine
 * shares: the current settings object, the layer names and the collision matrix. Reader does the
 * checking; its methods return a fallback or an empty list for an absent key and throw
 * ContentError with the path of the bad field. Load gathers every value in locals first and
 * touches shared state only after the last check. Layers are read before the ignored pairs,
 * because the pairs refer to layers by name.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Load rejects any top-level key not in this set, so a misspelled setting fails instead of quietly
// leaving its default. A new setting needs an entry here as well as a read in Load.
const std::set<std::string> kKeys = {"gravity",  "sleepLinearThreshold", "sleepAngularThreshold", "friction",
                                     "restitution", "solverIterations",  "layers",                "ignoreCollisions"};

// Holds the file name by reference, so that string must outlive the reader.
struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file, where, what);
    }

    // Both ends of the range are allowed: with 0..10, 10 passes and 10.5 throws. The isfinite test
    // is needed because NaN would pass both comparisons.
    float Number(const Json& root, const char* key, float fallback, float min, float max) const {
        auto it = root.find(key);
        if (it == root.end()) return fallback;
        if (!it->is_number()) Fail(std::string("/") + key, "expected a number");
        float v = it->get<float>();
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(std::string("/") + key, "must lie in " + std::to_string(min) + ".." + std::to_string(max));
        }
        return v;
    }

    // A number written with a decimal point, such as 10.0, is a float to the JSON library and is
    // refused here.
    int Count(const Json& root, const char* key, int fallback, int min, int max) const {
        auto it = root.find(key);
        if (it == root.end()) return fallback;
        if (!it->is_number_integer() || it->get<int>() < min || it->get<int>() > max) {
            Fail(std::string("/") + key, "expected a whole number in " + std::to_string(min) + ".." + std::to_string(max));
        }
        return it->get<int>();
    }

    Vec3 Vector(const Json& root, const char* key, Vec3 fallback) const {
        auto it = root.find(key);
        if (it == root.end()) return fallback;
        if (!it->is_array() || it->size() != 3) Fail(std::string("/") + key, "expected [x, y, z]");
        Vec3 v;
        for (int i = 0; i < 3; ++i) {
            const Json& e = (*it)[static_cast<size_t>(i)];
            // The error path includes the index, so a bad second component of gravity is reported
            // at /gravity/1.
            if (!e.is_number() || !std::isfinite(e.get<float>())) {
                Fail(std::string("/") + key + "/" + std::to_string(i), "expected a finite number");
            }
            v[i] = e.get<float>();
        }
        return v;
    }

    // "layers": {"AimMarker": 8, ...}
    std::vector<std::pair<int, std::string>> Layers(const Json& root) const {
        std::vector<std::pair<int, std::string>> out;
        auto it = root.find("layers");
        if (it == root.end()) return out;
        if (!it->is_object()) Fail("/layers", "expected an object of layer names and numbers");
        std::set<int> used;
        for (auto& [name, value] : it->items()) {
            const std::string where = "/layers/" + name;
            if (name.empty()) Fail(where, "a layer needs a name");
            if (!value.is_number_integer()) Fail(where, "expected a layer number");
            int layer = value.get<int>();
            if (layer < 0 || layer >= Layers::kCount) Fail(where, "layer numbers lie in 0..31");
            // The insert fails when the number is already taken, so {"A": 8, "B": 8} throws at
            // "B". Each layer number thus has at most one name in the result.
            if (!used.insert(layer).second) Fail(where, "layer " + std::to_string(layer) + " is named twice");
            out.emplace_back(layer, name);
        }
        return out;
    }

    // Looks a name up among the file's own layers first and then among those already known to the
    // engine. The file's names must be searched here because they are not defined until Load
    // applies them.
    int LayerNamed(const std::vector<std::pair<int, std::string>>& defined, const Json& name,
                   const std::string& where) const {
        if (!name.is_string()) Fail(where, "expected a layer name");
        const std::string n = name.get<std::string>();
        for (auto& [layer, definedName] : defined) {
            if (definedName == n) return layer;
        }
        int builtIn = lf::Layers::NameToLayer(n);
        bool isRenamed = false;
        // A known name no longer counts once the file gives its number to another name. If "Old"
        // is layer 5 and the file says {"New": 5}, then "Old" throws and "New" gives 5.
        for (auto& d : defined) isRenamed = isRenamed || d.first == builtIn;
        if (builtIn < 0 || isRenamed) Fail(where, "no layer is named \"" + n + "\"");
        return builtIn;
    }

    // "ignoreCollisions": [["Enemy", "AimMarker"], ...]
    std::vector<std::pair<int, int>> Ignored(const Json& root,
                                             const std::vector<std::pair<int, std::string>>& defined) const {
        std::vector<std::pair<int, int>> out;
        auto it = root.find("ignoreCollisions");
        if (it == root.end()) return out;
        if (!it->is_array()) Fail("/ignoreCollisions", "expected a list of layer name pairs");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& pair = (*it)[i];
            const std::string where = "/ignoreCollisions/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2) Fail(where, "expected [layerName, layerName]");
            // Both names may be the same; the pair then stops a layer from colliding with itself.
            out.emplace_back(LayerNamed(defined, pair[0], where + "/0"), LayerNamed(defined, pair[1], where + "/1"));
        }
        return out;
    }
};

}  // namespace

// Created with the header's defaults on first use. Callers get a reference to the one shared
// object, so writes through it are seen everywhere.
PhysicsSettings& PhysicsSettings::Current() {
    static PhysicsSettings settings;
    return settings;
}

void PhysicsSettings::Load(const std::filesystem::path& file, const std::string& shownName) {
    const Json root = Template::ReadJsonFile(file.string(), shownName);
    const Reader r{shownName};
    if (!root.is_object()) r.Fail("", "expected an object");
    for (auto& [key, value] : root.items()) {
        (void)value;
        if (!kKeys.count(key)) r.Fail("/" + key, "no such setting");
    }
    // Starts from the defaults, not from the current values, so a key absent from the file goes
    // back to its default even if an earlier load had set it.
    PhysicsSettings s;
    s.gravity = r.Vector(root, "gravity", s.gravity);
    s.sleepLinearThreshold = r.Number(root, "sleepLinearThreshold", s.sleepLinearThreshold, 0, 100);
    s.sleepAngularThreshold = r.Number(root, "sleepAngularThreshold", s.sleepAngularThreshold, 0, 100);
    s.friction = r.Number(root, "friction", s.friction, 0, 10);
    s.restitution = r.Number(root, "restitution", s.restitution, 0, 1);
    s.solverIterations = r.Count(root, "solverIterations", s.solverIterations, 1, 100);
    const auto layers = r.Layers(root);
    const auto ignored = r.Ignored(root, layers);

    // Everything is checked; apply it all.
    for (auto& [layer, name] : layers) Layers::Define(layer, name);
    // Clears the pairs ignored by an earlier load; otherwise they would stay in force beside the
    // new ones.
    LayerCollisionMatrix::ResetToDefaults();
    for (auto& [a, b] : ignored) LayerCollisionMatrix::SetCollides(a, b, false);
    Current() = s;
}

// The relative path also serves as the name shown in errors, which keeps the content root out of
// messages.
void PhysicsSettings::LoadFromContent() {
    Load(Assets::ContentRoot() / kContentPath, kContentPath);
}

// A world that already exists keeps the gravity and solver iterations it copied in its
// constructor.
void PhysicsSettings::ResetToDefaults() {
    Current() = PhysicsSettings{};
    LayerCollisionMatrix::ResetToDefaults();
}

}  // namespace lf
