#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lf {
class GameObject;
class Scene;
class ProgressionManager;
}  // namespace lf

namespace lf::tools {

// Loads every content file under a content root the way the game would and
// collects each fault as one line naming the file and the field.
//
// A file's kind comes from its place and name: scenes/*.json are scenes,
// *.material.json and materials/*.json materials, *.sprite.json sprites,
// *.controller.json animator controllers, a file with "tracks" an animation
// clip, physics/settings.json and config/save.json their settings; every
// other .json is a template. Templates with a Level are checked as levels,
// and the game scene's progression as the game's tables, with the levels and
// enemy templates they name; the bullet a gun names is checked as a bullet. demo/ belongs to
// the runtime's demo runner, whose components the game does not know.
class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path root);
    ~ContentValidator();

    // Every file, then the game scene's tables and the levels they name.
    void Run();
    // One file by its content path.
    void CheckFile(const std::string& path);
    // A scene file and, when it holds a progression, its tables and levels.
    void CheckScene(const std::string& path);

    const std::vector<std::string>& faults() const { return faults_; }
    int filesChecked() const { return files_; }

    static constexpr const char* kGameScene = "scenes/game.json";

private:
    void CheckRemoteValues(const std::string& path);
    void CheckArmsGroups(const std::string& path);
    void CheckTemplate(const std::string& path);
    void CheckMissions(GameObject& g, const std::string& path);
    void CheckProgression(const ProgressionManager& progression, const std::string& scenePath);
    void CheckLevel(const std::string& path, const ProgressionManager* firstOf);
    void CheckEnemy(const std::string& path);
    void CheckBullet(const std::string& path);
    using TemplateRule = void (*)(const GameObject&, const std::string&, std::vector<std::string>&);
    void CheckTemplateWith(const std::string& path, TemplateRule rule);
    void Attempt(const std::string& path, void (ContentValidator::*check)(const std::string&));

    std::filesystem::path root_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> faults_;
    std::set<std::string> bullets_;  // bullet templates checked, each once
    int files_ = 0;
};

}  // namespace lf::tools
