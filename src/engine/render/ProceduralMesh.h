#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace lf {

// Mesh asset paths that name a built shape instead of a file:
//   "proc:box", "proc:sphere?radius=0.25", "proc:capsule?radius=0.3&height=1.8"
// Shapes and their parameters (defaults in brackets):
//   box x y z [1 1 1]; sphere radius [0.5] segments [24] rings [12];
//   capsule radius [0.5] height [2] segments [16] rings [4];
//   cylinder radius [0.5] height [2] segments [24]; cone radius [0.5] height [1] segments [24];
//   plane x z [10 10]; quad x y [1 1].
class ProceduralMesh {
public:
    static constexpr const char* kPrefix = "proc:";
    static bool IsProcedural(const std::string& path) { return path.rfind(kPrefix, 0) == 0; }
    // Throws ContentError naming the path and the parameter at fault.
    static std::shared_ptr<Mesh> Build(const std::string& path);

private:
    using Params = std::map<std::string, float>;
    static Params Parse(const std::string& path, const std::string& query, const Params& defaults);
    static const std::map<std::string, Params>& Defaults();
    static void CheckSizes(const std::string& path, const Params& p);
};

}  // namespace lf
