/*
 * Keeps a material's values in one map per type; setters add or overwrite, getters fall back to
 * zero or an empty asset. The setters share a single version counter and raise it even when the
 * value stays the same.
 */
#include "engine/render/Material.h"

namespace lf {

Material::Material(std::string name, std::string shader) : name(std::move(name)), shader(std::move(shader)) {
    // Goes straight into the map, so a new material holds its white at version 0.
    colors_.emplace(std::string(kColor), Vec4(1, 1, 1, 1));
}

std::shared_ptr<Material> Material::MakeInstance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    // The copy counts its own changes from 0, whatever the source had reached.
    copy->version_ = 0;
    return copy;
}

void Material::SetColor(std::string_view property, const Vec4& c) {
    colors_.insert_or_assign(std::string(property), c);
    ++version_;
}

Vec4 Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Vec4(0) : it->second;
}

void Material::SetFloat(std::string_view property, float f) {
    floats_.insert_or_assign(std::string(property), f);
    ++version_;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTexture(std::string_view property, Asset<Texture> t) {
    textures_.insert_or_assign(std::string(property), std::move(t));
    ++version_;
}

Asset<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Asset<Texture>() : it->second;
}

}  // namespace lf
