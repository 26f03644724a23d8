#include "engine/core/Template.h"

#include <fstream>
#include <sstream>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"

namespace lf {

nlohmann::ordered_json Template::ReadJsonFile(const std::string& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return nlohmann::ordered_json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(shownName, "byte " + std::to_string(e.byte), "not valid JSON");
    }
}

void Template::RegisterLoader() {
    Assets::RegisterLoader<Template>([](const std::filesystem::path& file, const std::string& path) {
        auto tpl = std::make_shared<Template>(ReadJsonFile(file.string(), path), path);
        if (Scene::HasCurrent()) {
            // Check it whole now rather than at the first Instantiate mid-game.
            TreeBuilder check(Scene::Current(), path);
            check.SetCheckOnly(true);
            GameObject& g = check.Build(tpl->root(), nullptr);
            Scene::Current().DestroyImmediate(g);
        }
        return tpl;
    });
}

}  // namespace lf
