#include "engine/core/Template.h"

#include <set>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"

namespace lf {

nlohmann::ordered_json Template::ReadJsonFile(const std::string& file, const std::string& shownName) {
    return JsonInput::ReadContent(file, shownName);
}

namespace {

// Templates whose first load (and check) is under way. A template that
// names itself, directly or through others, would otherwise load itself
// again without end.
class LoadingMark {
public:
    explicit LoadingMark(const std::string& path) : path_(path) {
        if (!Loading().insert(path).second) throw ContentError(path, "", "contains itself through its templates");
    }
    ~LoadingMark() { Loading().erase(path_); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    static std::set<std::string>& Loading() {
        static std::set<std::string> loading;
        return loading;
    }
    std::string path_;
};

}  // namespace

void Template::RegisterLoader() {
    Assets::RegisterLoader<Template>([](const std::filesystem::path& file, const std::string& path) {
        const LoadingMark mark(path);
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
