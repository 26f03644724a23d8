#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/model/Model.h"

namespace lf {

// Reads a glTF 2.0 model (.gltf with its buffers, or .glb) into runtime
// form. Everything a runtime mesh, skin or clip relies on is checked first:
// every accessor lies inside its buffer, attributes have the right kinds,
// bones and targets name existing nodes, influences name bones of the skin,
// and each skin's bind matrices match its bones. A fault throws ContentError
// naming `shownPath` and the place in the file ("/meshes/0/primitives/0/...").
class GltfReader {
public:
    static std::shared_ptr<Model> Read(const std::filesystem::path& file, const std::string& shownPath);
};

}  // namespace lf
