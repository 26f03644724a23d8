/*
 * Reads triangle meshes from JSON, stopping at the first error with a ContentError that names the
 * file and the place in it. Meshes can also be filled in directly through the public lists, and
 * isValid is the index check for those.
 */
#include "engine/physics/CollisionMesh.h"

#include <cmath>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Template.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// Each error path goes down to the number: a bad y in the fifth vertex is reported at
// /vertices/4/1.
Vec3 ReadVertex(const Json& j, const std::string& file, const std::string& where) {
    if (!j.is_array() || j.size() != 3) throw ContentError(file, where, "expected [x, y, z]");
    Vec3 v;
    for (size_t i = 0; i < 3; ++i) {
        // The test is on the float that gets stored, so a number that is finite only as a double
        // is refused.
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            throw ContentError(file, where + "/" + std::to_string(i), "expected a finite number");
        }
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    return v;
}

}  // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) throw ContentError(file, "", "expected an object with vertices and triangles");
    // Unknown keys are checked first, so a misspelt "vertices" is reported as such and not as a
    // missing list.
    for (auto& [key, value] : json.items()) {
        (void)value;
        if (key != "vertices" && key != "triangles") throw ContentError(file, "/" + key, "no such field");
    }
    auto vertices = json.find("vertices");
    auto triangles = json.find("triangles");
    if (vertices == json.end() || !vertices->is_array()) throw ContentError(file, "/vertices", "expected a list");
    if (triangles == json.end() || !triangles->is_array()) throw ContentError(file, "/triangles", "expected a list");
    auto mesh = std::make_shared<CollisionMesh>();
    for (size_t i = 0; i < vertices->size(); ++i) {
        mesh->vertices.push_back(ReadVertex((*vertices)[i], file, "/vertices/" + std::to_string(i)));
    }
    if (triangles->size() % 3 != 0) throw ContentError(file, "/triangles", "three indices per triangle");
    // Vertices must be read before this point, because indices are checked against their count.
    const auto count = static_cast<int64_t>(mesh->vertices.size());
    for (size_t i = 0; i < triangles->size(); ++i) {
        const Json& index = (*triangles)[i];
        // The range is tested in 64 bits before narrowing to int; 4294967296 could otherwise turn
        // into index 0. A value written as 3.0 is not an integer and fails too.
        if (!index.is_number_integer() || index.get<int64_t>() < 0 || index.get<int64_t>() >= count) {
            throw ContentError(file, "/triangles/" + std::to_string(i),
                               "expected a vertex index in 0.." + std::to_string(count - 1));
        }
        mesh->triangles.push_back(index.get<int>());
    }
    return mesh;
}

void CollisionMesh::RegisterLoader() {
    Assets::RegisterLoader<CollisionMesh>([](const std::filesystem::path& file, const std::string& path) {
        // FromJson gets the asset path, not the disk path, for its error messages.
        return FromJson(Template::ReadJsonFile(file.string(), path), path);
    });
}

// A mesh with no triangles passes.
bool CollisionMesh::isValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

void CollisionMesh::Bounds(Vec3& min, Vec3& max) const {
    min = max = Vec3(0);
    if (vertices.empty()) return;
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 8 give 5..8, not
    // 0..8. Vertices no triangle uses count as well.
    min = max = vertices.front();
    for (const Vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

}  // namespace lf
