#pragma once
#include <filesystem>

#include "engine/model/Model.h"

namespace lf {

// Writes a model as glTF 2.0: `<name>.gltf` with its data in `<name>.bin`
// beside it, the form Blender opens and exports. Clips are written from
// their position, rotation and scale tracks, one key per key time of the
// track's first curve; a looping clip says so in its extras ("loop").
// Throws std::runtime_error when the files cannot be written.
class GltfWriter {
public:
    static void Write(const Model& model, const std::filesystem::path& file);
};

}  // namespace lf
