/*
 * Turns a template's JSON into the version that is photographed. Stage copies the template, strips
 * components the picture does not need, winds the lash into a coil if the pose asks for it, and
 * last puts single objects where the pose wants them. All of this edits the JSON tree, in which
 * objects are found by child names below the root. IconRenderer and IconSources both go through
 * Stage, so the digest covers the same tree that is drawn.
 */
#include "tools/icons/IconStaging.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"

namespace lf::tools {

namespace {

using Json = IconStaging::Json;

void Strip(Json& node, const IconPose& pose) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        Json kept = Json::array();
        for (Json& c : *it) {
            // A component without a text `type` is dropped too, as nothing tells whether it draws.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            if (!IconStaging::IsKept(c["type"].get<std::string>(), pose)) continue;
            if (pose.kind == "coil" && c["type"] == "SkinnedMeshRenderer" && c.contains("tubeRadius") && c["tubeRadius"].is_number())
                c["tubeRadius"] = c["tubeRadius"].get<float>() * pose.thickness;
            kept.push_back(std::move(c));
        }
        *it = std::move(kept);
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (Json& child : *it) Strip(child, pose);
    }
}

// Gives the first child of that name. The pointer leads into the tree, so it must not be used once
// that children array gains or loses an item.
Json* Child(Json& node, std::string_view name) {
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return nullptr;
    for (Json& c : *it) {
        if (c.is_object() && c.value("name", "") == name) return &c;
    }
    return nullptr;
}

// "B7" -> "B8": the next link of a numbered chain.
std::string NextLink(const std::string& name) {
    // Counts back over the digits at the end: "B9" gives "B10", while a name without digits gives
    // an empty string, which ends the chain.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == name.size()) return {};
    return name.substr(0, digits) + std::to_string(std::stoi(name.substr(digits)) + 1);
}

// The root itself is not in the path: "Root/Sting" looks for "Root" among its children, then for
// "Sting" in that. `start` is then 11, past the length of 10, and the loop ends; a missing part
// ends it with nullptr.
Json* FindPath(Json& root, const std::string& path) {
    Json* node = &root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        node = Child(*node, std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return node;
}

// Takes the child named `name` out of `node`'s children.
Json TakeChild(Json& node, const std::string& name) {
    Json taken;
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return taken;
    for (size_t i = 0; i < it->size(); ++i) {
        if ((*it)[i].is_object() && (*it)[i].value("name", "") == name) {
            taken = std::move((*it)[i]);
            it->erase(it->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return taken;
}

void AddChild(Json& node, Json child) {
    if (!node.contains("children") || !node["children"].is_array()) node["children"] = Json::array();
    node["children"].push_back(std::move(child));
}

// The tube is ringed at its bones only, so a bend must be spread over
// several short links to read as a curve: each bone of the chain gets
// `kLinks` - 1 unnamed links after it, the next bone (or the tip) hanging
// from the last of them.
constexpr int kLinks = 4;

// Rebuilds the bone chain in place, noting the path of each bone and link in order from the first
// bone to the tip. A chain of 10 bones with an "End" gives 10 * 4 + 1 = 41 paths.
struct Coiler {
    const IconPose& pose;
    std::vector<std::string> bonePaths;  // the new chain, for the skinned renderer

    // Winds `bone` (at `path`) and everything after it; `k` counts the bones.
    void Wind(Json& bone, const std::string& path, const std::string& name, int k) {
        // A bone shares its bend with its 3 links. With the default pose the first bone and its
        // links turn 24 / 4 = 6 degrees each, the sixth (24 + 5 * 1.6) / 4 = 8.
        const float turn = (pose.turn + pose.turnStep * float(k)) / kLinks;
        const float twist = pose.twist / kLinks;
        const float link = pose.boneLength / kLinks;
        bone["rotation"] = Json::array({turn, twist, 0});
        // The first bone keeps its own position, so the lash still starts where the template has
        // it.
        if (k > 0) bone["position"] = Json::array({0, 0, link});
        bonePaths.push_back(path);
        const std::string nextName = NextLink(name);
        // Taken out because it moves to the end of the new links; the bone's other children stay
        // where they are.
        Json next = nextName.empty() ? Json() : TakeChild(bone, nextName);
        const bool isLast = next.is_null();
        Json tail = isLast ? TakeChild(bone, "End") : std::move(next);
        std::vector<std::string> links;
        std::string linkPath = path;
        for (int i = 1; i < kLinks; ++i) {
            // After "B0" come "B0_1", "B0_2" and "B0_3", each inside the one before, so "B1" ends
            // up under "B0/B0_1/B0_2/B0_3".
            links.push_back(name + "_" + std::to_string(i));
            linkPath += "/" + links.back();
            bonePaths.push_back(linkPath);
        }
        if (!tail.is_null()) {
            tail["position"] = Json::array({0, 0, link});
            const std::string tailPath = linkPath + "/" + tail.value("name", "");
            if (isLast) {
                bonePaths.push_back(tailPath);
            } else {
                // Winds the next bone while it is still detached; its path already names the place
                // where it will hang.
                Wind(tail, tailPath, nextName, k + 1);
            }
        }
        // Nested from the innermost link, which carries what follows.
        Json inner = std::move(tail);
        for (auto it = links.rbegin(); it != links.rend(); ++it) {
            Json l = Json::object();
            l["name"] = *it;
            l["position"] = Json::array({0, 0, link});
            l["rotation"] = Json::array({turn, twist, 0});
            if (!inner.is_null()) l["children"] = Json::array({std::move(inner)});
            inner = std::move(l);
        }
        if (!inner.is_null()) AddChild(bone, std::move(inner));
    }
};

void RebindTube(Json& node, const std::string& firstBone, const std::vector<std::string>& paths) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (Json& c : *it) {
            if (c.value("type", "") != "SkinnedMeshRenderer" || !c.contains("bones") || !c["bones"].is_array()) continue;
            // A renderer belongs to this chain if its first bone is the chain's first; others keep
            // their bones.
            if (c["bones"].empty() || c["bones"][0] != firstBone) continue;
            Json bones = Json::array();
            for (const std::string& p : paths) bones.push_back(p);
            c["bones"] = std::move(bones);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (Json& child : *it) RebindTube(child, firstBone, paths);
    }
}

void Coil(Json& root, const IconPose& pose, const std::string& file) {
    Json* bone = FindPath(root, pose.chain);
    if (!bone) throw ContentError(file, "", "no bone \"" + pose.chain + "\" to coil the lash from");
    Coiler coiler{pose, {}};
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
    coiler.Wind(*bone, "#root/" + pose.chain, pose.chain.substr(pose.chain.rfind('/') + 1), 0);
    RebindTube(root, "#root/" + pose.chain, coiler.bonePaths);
}

// Runs on the tree as coiled, so a path beyond the chain's first bone must name the links too. The
// values replace the template's position and rotation and are not added to them.
void Place(Json& root, const IconPose& pose, const std::string& file) {
    for (const IconPlacement& place : pose.places) {
        Json* node = FindPath(root, place.path);
        if (!node) throw ContentError(file, "", "no object \"" + place.path + "\" to place for the picture");
        (*node)["position"] = {place.position.x, place.position.y, place.position.z};
        (*node)["rotation"] = {place.rotation.x, place.rotation.y, place.rotation.z};
    }
}

}  // namespace

bool IconStaging::IsKept(const std::string& type, const IconPose& pose) {
    static constexpr std::array<std::string_view, 6> kDrawing = {"MeshRenderer", "SkinnedMeshRenderer", "ParticleSystem",
                                                                 "ParticleSystemRenderer", "Light", "CurvedChain"};
    if (std::find(kDrawing.begin(), kDrawing.end(), type) != kDrawing.end()) return true;
    // A coil drops the Animator, which could move the bones out of the rotations that Wind has
    // written.
    return pose.kind == "still" && type == "Animator";
}

Json IconStaging::Stage(const Json& root, const IconPose& pose, const std::string& file) {
    Json staged = root;
    Strip(staged, pose);
    if (pose.kind == "coil") Coil(staged, pose, file);
    Place(staged, pose, file);
    return staged;
}

}  // namespace lf::tools
