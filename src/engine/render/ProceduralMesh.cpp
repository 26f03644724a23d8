/*
 * Turns a "proc:" path into a mesh. Build splits the path into a shape name and a query, looks the
 * shape up in the defaults table, has Parse lay the query's values over that shape's defaults and
 * CheckSizes test the merged result, and then passes the numbers to MeshBuilder. A bad path,
 * parameter or size throws ContentError before MeshBuilder is called.
 */
#include "engine/render/ProceduralMesh.h"

#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/MeshBuilder.h"

namespace lf {

// This table is also the list of known shapes and of the parameters each one accepts. A new shape
// needs both an entry here and a branch in Build: with the entry alone, Build would reach its end
// with a null mesh.
const std::map<std::string, ProceduralMesh::Params>& ProceduralMesh::Defaults() {
    static const std::map<std::string, Params> defaults{
        {"box", {{"x", 1}, {"y", 1}, {"z", 1}}},
        {"sphere", {{"radius", 0.5f}, {"segments", 24}, {"rings", 12}}},
        {"capsule", {{"radius", 0.5f}, {"height", 2}, {"segments", 16}, {"rings", 4}}},
        {"cylinder", {{"radius", 0.5f}, {"height", 2}, {"segments", 24}}},
        {"cone", {{"radius", 0.5f}, {"height", 1}, {"segments", 24}}},
        {"plane", {{"x", 10}, {"z", 10}}},
        {"quad", {{"x", 1}, {"y", 1}}},
    };
    return defaults;
}

// Walks the query pair by pair. "radius=0.3&height=1.8" is cut at index 10, goes on at 11, and
// ends once pos is past the size. An empty query returns the defaults, a repeated key keeps its
// last value, and an empty pair, as in "a=1&&b=2", is an error.
ProceduralMesh::Params ProceduralMesh::Parse(const std::string& path, const std::string& query,
                                             const Params& defaults) {
    Params p = defaults;
    size_t pos = 0;
    while (pos < query.size()) {
        size_t end = query.find('&', pos);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = pair.find('=');
        const std::string key = pair.substr(0, eq);
        if (eq == std::string::npos || !defaults.count(key)) {
            throw ContentError(path, key, "unknown parameter (or no '=value')");
        }
        const std::string text = pair.substr(eq + 1);
        char* stop = nullptr;
        const float value = std::strtof(text.c_str(), &stop);
        // strtof stops at the first character it can't use, so "0.5m" leaves stop on the 'm'.
        // Empty text would pass that test and needs its own; isfinite refuses "nan", "inf" and
        // numbers too large for a float.
        if (text.empty() || *stop != '\0' || !std::isfinite(value)) {
            throw ContentError(path, key, "expected a number, got '" + text + "'");
        }
        p[key] = value;
    }
    return p;
}

void ProceduralMesh::CheckSizes(const std::string& path, const Params& p) {
    for (const auto& [key, value] : p) {
        const bool isCount = key == "segments" || key == "rings";
        // Counts must be whole so that the cast to int in Build loses nothing: 2.5 differs from
        // its floor 2 and is refused.
        if (isCount && (value != std::floor(value) || value < (key == "rings" ? 1 : 3) ||
                        value > MeshBuilder::kMaxSegments)) {
            throw ContentError(path, key, "expected a whole number in " + std::string(key == "rings" ? "1" : "3") +
                                              ".." + std::to_string(MeshBuilder::kMaxSegments));
        }
        if (!isCount && !(value > 0)) throw ContentError(path, key, "sizes must be above 0");
    }
}

std::shared_ptr<Mesh> ProceduralMesh::Build(const std::string& path) {
    if (!IsProcedural(path)) throw ContentError(path, "", "not a procedural mesh path");
    const std::string rest = path.substr(std::string(kPrefix).size());
    const size_t q = rest.find('?');
    // Without a '?' q is npos, and substr then takes the whole rest as the shape.
    const std::string shape = rest.substr(0, q);
    auto it = Defaults().find(shape);
    if (it == Defaults().end()) {
        throw ContentError(path, "", "unknown shape '" + shape +
                                         "' (box, sphere, capsule, cylinder, cone, plane, quad)");
    }
    const Params p = Parse(path, q == std::string::npos ? "" : rest.substr(q + 1), it->second);
    CheckSizes(path, p);
    auto count = [&](const char* k) { return static_cast<int>(p.at(k)); };
    std::shared_ptr<Mesh> m;
    if (shape == "box") m = MeshBuilder::Box({p.at("x"), p.at("y"), p.at("z")});
    if (shape == "sphere") m = MeshBuilder::Sphere(p.at("radius"), count("segments"), count("rings"));
    if (shape == "capsule") {
        m = MeshBuilder::Capsule(p.at("radius"), p.at("height"), count("segments"), count("rings"));
    }
    if (shape == "cylinder") m = MeshBuilder::Cylinder(p.at("radius"), p.at("height"), count("segments"));
    if (shape == "cone") m = MeshBuilder::Cone(p.at("radius"), p.at("height"), count("segments"));
    if (shape == "plane") m = MeshBuilder::Plane(p.at("x"), p.at("z"));
    if (shape == "quad") m = MeshBuilder::Quad(p.at("x"), p.at("y"));
    m->name = path;
    return m;
}

}  // namespace lf
