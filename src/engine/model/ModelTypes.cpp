/*
 * Registers loaders that serve a whole model file or one named part of it. Part loaders first load
 * the owning model through Assets, then search it by the name after the '#'. Meshes and clips are
 * handed out as the model's own shared objects, while a material is built anew from its
 * description. Bad paths and unknown names end in a ContentError that carries the requested path.
 */
#include "engine/model/ModelTypes.h"

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/model/GltfReader.h"
#include "engine/model/Model.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace lf {

namespace {

// Lists the names for an error message, so that a misspelt part can be corrected from the text
// alone; an empty list reads "none".
template <class T, class NameOf>
std::string NamesOf(const std::vector<T>& items, NameOf nameOf) {
    std::string out;
    for (const T& item : items) out += (out.empty() ? "" : ", ") + nameOf(item);
    return out.empty() ? "none" : out;
}

// Rejects a path without a part name before anything is loaded, then loads the model by the file
// part alone.
Asset<Model> OwningModel(const std::string& path) {
    if (Assets::NamePart(path).empty()) {
        throw ContentError(path, "", "name the part of the model after a '#', as in \"models/enemy.gltf#Body\"");
    }
    return Assets::Load<Model>(Assets::FilePart(path));
}

// The reverse check to OwningModel: a '#' part here means that a part was asked for as a whole
// model.
std::shared_ptr<Model> LoadModel(const std::filesystem::path& file, const std::string& path) {
    if (!Assets::NamePart(path).empty()) throw ContentError(path, "", "a model is named without a '#' part");
    return GltfReader::Read(file, path);
}

std::shared_ptr<Mesh> LoadMesh(const std::filesystem::path&, const std::string& path) {
    const Asset<Model> model = OwningModel(path);
    const std::string name = Assets::NamePart(path);
    const int i = model->FindMesh(name);
    if (i < 0) {
        throw ContentError(path, "", "the model has no mesh named '" + name + "'; it has " +
                                         NamesOf(model->meshes, [](const auto& m) { return m->name; }));
    }
    // The mesh is shared with the model, so a change made through one holder shows for the others.
    return model->meshes[static_cast<size_t>(i)];
}

std::shared_ptr<AnimationClip> LoadClip(const std::filesystem::path&, const std::string& path) {
    const Asset<Model> model = OwningModel(path);
    const std::string name = Assets::NamePart(path);
    const int i = model->FindClip(name);
    if (i < 0) {
        throw ContentError(path, "", "the model has no animation named '" + name + "'; it has " +
                                         NamesOf(model->clips, [](const auto& c) { return c->name; }));
    }
    return model->clips[static_cast<size_t>(i)];
}

// Makes a new Material on each call, so changing the result leaves the model's description as it
// was.
std::shared_ptr<Material> LoadMaterial(const std::filesystem::path&, const std::string& path) {
    const Asset<Model> model = OwningModel(path);
    const std::string name = Assets::NamePart(path);
    const int i = model->FindMaterial(name);
    if (i < 0) {
        throw ContentError(path, "", "the model has no material named '" + name + "'; it has " +
                                         NamesOf(model->materials, [](const auto& m) { return m.name; }));
    }
    const ModelMaterial& mm = model->materials[static_cast<size_t>(i)];
    auto material = std::make_shared<Material>(mm.name);
    material->SetColor(mm.color);
    material->SetColor("_ShockColor", Vec4(0));
    material->SetFloat("_Graycale", 0);
    if (!mm.texture.empty()) {
        // Image paths are relative to the model file: "skin.png" in "models/enemy.gltf" becomes
        // "models/skin.png". A model without a folder uses the image path as it is, which avoids a
        // leading slash.
        const std::string dir = std::filesystem::path(Assets::FilePart(path)).parent_path().generic_string();
        const std::string texture = dir.empty() ? mm.texture : dir + "/" + mm.texture;
        try {
            material->SetMainTexture(Assets::Load<Texture>(texture));
        } catch (const ContentError& e) {
            // Rethrown under the material's path, so the error names what was asked for as well as
            // the image that failed.
            throw ContentError(path, "", std::string("its image: ") + e.what());
        }
    }
    return material;
}

}  // namespace

// The same extensions serve four types, so the type asked for decides which loader runs.
void RegisterModelTypes() {
    for (const char* ext : {".gltf", ".glb"}) {
        Assets::RegisterLoader<Model>(LoadModel, ext);
        Assets::RegisterLoader<Mesh>(LoadMesh, ext);
        Assets::RegisterLoader<AnimationClip>(LoadClip, ext);
        Assets::RegisterLoader<Material>(LoadMaterial, ext);
    }
}

}  // namespace lf
