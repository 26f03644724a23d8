#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Texture.h"

namespace lf {

// A shader name and the named values it reads: colours, floats and textures.
// "_Color" is the main colour (white unless set), "_MainTex" the main
// texture. Reading a property the material does not hold answers zero (or
// no texture), as a shader reads an unset uniform.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kDefaultShader = "Standard";

    std::string name;
    std::string shader{kDefaultShader};

    explicit Material(std::string name = "Material", std::string shader = std::string(kDefaultShader));
    // A copy with every property; the copy's name is "<name> (Instance)".
    std::shared_ptr<Material> MakeInstance() const;

    Vec4 color() const { return GetColor(kColor); }
    void SetColor(const Vec4& c) { SetColor(kColor, c); }
    Asset<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(Asset<Texture> t) { SetTexture(kMainTex, std::move(t)); }

    void SetColor(std::string_view property, const Vec4& c);
    Vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    void SetFloat(std::string_view property, float f);
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    void SetTexture(std::string_view property, Asset<Texture> t);
    Asset<Texture> GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return textures_.find(property) != textures_.end(); }
    bool HasProperty(std::string_view property) const {
        return HasColor(property) || HasFloat(property) || HasTexture(property);
    }

    const std::map<std::string, Vec4, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Asset<Texture>, std::less<>>& textures() const { return textures_; }
    // Bumped by every Set, so a renderer can tell a changed material cheaply.
    uint64_t version() const { return version_; }

private:
    std::map<std::string, Vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Asset<Texture>, std::less<>> textures_;
    uint64_t version_ = 0;
};

}  // namespace lf
