/*
 * Makes the render components known to the TypeRegistry and gives Assets one loader each for
 * materials, meshes and textures. A loader gets both the file's location and the asset path; it
 * checks that the asset is of a kind it handles, then leaves the work to MaterialFile,
 * ProceduralMesh or Texture. Errors name the asset path, not the file's location.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedChain.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace lf {

namespace {
std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& file, const std::string& path) {
    // The comparison is case-sensitive: ".JSON" is refused.
    if (file.extension() != ".json") throw ContentError(path, "", "materials are .json files");
    return MaterialFile::Load(file, path);
}

// The file goes unused because a mesh is built from its path alone. Testing the prefix here gives
// an error that shows the expected form, ahead of Build's shorter one.
std::shared_ptr<Mesh> LoadMesh(const std::filesystem::path& file, const std::string& path) {
    (void)file;
    if (!ProceduralMesh::IsProcedural(path)) {
        throw ContentError(path, "", "meshes are built shapes named \"proc:<shape>[?parameters]\"");
    }
    return ProceduralMesh::Build(path);
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file, const std::string& path) {
    const std::string ext = file.extension().string();
    // Only the name is tested here; Texture::Load then looks at the leading bytes, so a text file
    // renamed to .png still fails.
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") throw ContentError(path, "", "textures are .png or .jpg files");
    return Texture::Load(file, path);
}
}  // namespace

void RegisterRenderTypes() {
    TypeRegistry::Add<Camera>();
    TypeRegistry::Add<Light>();
    TypeRegistry::Add<Atmosphere>();
    TypeRegistry::Add<MeshRenderer>();
    TypeRegistry::Add<SkinnedMeshRenderer>();
    TypeRegistry::Add<CurvedChain>();
    TypeRegistry::Add<ParticleSystem>();
    TypeRegistry::Add<ParticleSystemRenderer>();
    Assets::RegisterLoader<Material>(LoadMaterial);
    Assets::RegisterLoader<Mesh>(LoadMesh);
    Assets::RegisterLoader<Texture>(LoadTexture);
}

}  // namespace lf
