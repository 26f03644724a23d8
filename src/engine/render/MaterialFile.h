#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"

namespace lf {

// Material content files:
//   {"name": "Enemy", "shader": "Standard",
//    "colors": {"_Color": "#FFFFFF", "_ShockColor": [0, 0, 0, 1]},
//    "floats": {"_Graycale": 0},
//    "textures": {"_MainTex": "textures/enemy.png"}}
// Every key is optional; the name defaults to the file's stem. Colours are
// "#RRGGBB", "#RRGGBBAA" or three or four numbers.
class MaterialFile {
public:
    using Json = nlohmann::ordered_json;
    static std::shared_ptr<Material> Load(const std::filesystem::path& file, const std::string& path);
    // Throws ContentError naming `path` and the JSON path of the fault.
    static std::shared_ptr<Material> FromJson(const Json& json, const std::string& path);

private:
    static Vec4 ReadColor(const Json& j, const std::string& path, const std::string& where);
    static const Json* Section(const Json& json, const char* key, const std::string& path);
};

}  // namespace lf
