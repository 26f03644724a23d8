/*
 * Walks the .json files of a content root, loads each through the loader its path selects, and
 * gathers what goes wrong as text in one shared list. Templates and scenes are built check-only
 * inside one private scene, handed to the rule classes while their tree is alive, then destroyed.
 * A scene leads on to the enemies and levels its progression names, and a template to the bullets
 * its guns name, so one file can be visited in more than one role.
 */
#include "tools/validate/ContentValidator.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/ads/AdNetworkSettings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/sdl/SoundSynth.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TreeBuilder.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/services/AnalyticsSettings.h"
#include "engine/services/RemoteConfigSettings.h"
#include "engine/ui/Sprite.h"
#include "game/collection/ArmsGroupsData.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/StoreSettings.h"
#include "game/collection/WeaponGroupsData.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Level.h"
#include "game/levels/ProgressionManager.h"
#include "game/levels/World.h"
#include "game/mobs/RocketGun.h"
#include "game/persistence/SaveSettings.h"
#include "game/services/MediationSettings.h"
#include "tools/icons/IconList.h"
#include "tools/icons/IconSources.h"
#include "tools/validate/BulletRules.h"
#include "tools/validate/EnemyRules.h"
#include "tools/validate/LevelRules.h"
#include "tools/validate/MissionRules.h"
#include "tools/validate/MobRules.h"
#include "tools/validate/ProgressionRules.h"

namespace lf::tools {

namespace {
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }
}  // namespace

ContentValidator::ContentValidator(std::filesystem::path root) : root_(std::move(root)) {
    // Types, clips and the content root are set up before the first load, since building and
    // loading depend on them. A ContentError from the physics settings becomes a fault, so the
    // validator is still constructed and the other files get their turn.
    RegisterGameTypes();
    SoundSynth::RegisterClips();
    Assets::SetContentRoot(root_);
    scene_ = std::make_unique<Scene>();
    scene_->AddSubsystem<PhysicsWorld>();
    // Templates name layers, so the layer table comes first, as in the game.
    try {
        PhysicsSettings::LoadFromContent();
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    }
}

// Defined here because destroying the `unique_ptr<Scene>` needs the complete Scene, which the
// header only forward-declares.
ContentValidator::~ContentValidator() = default;

// Runs one check and turns its exceptions into faults, so Run can go on to the next file. A
// ContentError is built with its path and goes in as it is; other standard exceptions get the path
// put in front.
void ContentValidator::Attempt(const std::string& path, void (ContentValidator::*check)(const std::string&)) {
    try {
        (this->*check)(path);
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    } catch (const std::exception& e) {
        faults_.push_back(path + ": " + e.what());
    }
}

void ContentValidator::Run() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Relative to the root and with forward slashes on every platform, the form that the
            // prefix and name tests in CheckFile compare against.
            files.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) CheckFile(f);
}

void ContentValidator::CheckFile(const std::string& path) {
    // The runtime's demo names components the demo runner registers itself.
    if (StartsWith(path, "demo/")) return;
    ++files_;
    if (StartsWith(path, "scenes/")) return Attempt(path, &ContentValidator::CheckScene);
    // The order of these tests matters: exact paths first, then suffixes and folders, and only
    // what is left is opened to tell a clip from a template. A file "ui/star.sprite.json", for
    // example, ends at the sprite test and never reaches CheckTemplate. `return void(...)` drops
    // the loaded value, as only a throw from the loader counts here.
    try {
        if (path == "physics/settings.json") return PhysicsSettings::Load(root_ / path, path);
        if (path == "config/save.json") return void(SaveSettings::Load(root_ / path, path));
        if (path == "config/ads.json") return void(MediationSettings::Load(root_ / path, path));
        if (path == "config/ad_network.json") return void(AdNetworkSettings::Load(root_ / path, path));
        if (path == "config/remote_config.json") return void(RemoteConfigSettings::Load(root_ / path, path));
        if (path == "config/analytics.json") return void(AnalyticsSettings::Load(root_ / path, path));
        if (path == "config/remote_values.json") return CheckRemoteValues(path);
        if (path == "config/store.json") return void(StoreSettings::Load(root_ / path, path));
        if (path == "collection/weapon_groups.json") return void(WeaponGroupsData::Load(root_ / path, path));
        if (path == "collection/arms_groups.json") return CheckArmsGroups(path);
        if (path == tools::IconList::kFile) return void(tools::IconList::Load(root_));
        if (path == tools::IconSources::kFile) return void(tools::IconSources::Read(root_));
        if (EndsWith(path, ".material.json") || StartsWith(path, "materials/")) return void(Assets::Load<Material>(path));
        if (EndsWith(path, ".sprite.json")) return void(Assets::Load<Sprite>(path));
        if (EndsWith(path, ".controller.json")) return void(Assets::Load<AnimatorController>(path));
        const auto json = Template::ReadJsonFile((root_ / path).string(), path);
        // Either key is enough to mark a clip. An object with neither, or JSON that is not an
        // object, goes to CheckTemplate, which reads the file again.
        if (json.is_object() && (json.contains("tracks") || json.contains("model"))) return void(Assets::Load<AnimationClip>(path));
        CheckTemplate(path);
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    } catch (const std::exception& e) {
        faults_.push_back(path + ": " + e.what());
    }
}

// The hand skins share the save's one name space with the weapon collection.
void ContentValidator::CheckArmsGroups(const std::string& path) {
    const auto arms = ArmsGroupsData::Load(root_ / path, path);
    const std::string weaponsPath = "collection/weapon_groups.json";
    if (!std::filesystem::exists(root_ / weaponsPath)) return;
    std::set<std::string> weaponNames;
    const auto weapons = WeaponGroupsData::Load(root_ / weaponsPath, weaponsPath);
    for (const auto& group : weapons->groups) {
        // Group names and weapon names share one set, so a skin clashes with a weapon group's name
        // just as it does with a weapon's.
        weaponNames.insert(group.name);
        for (const auto& item : group.items) weaponNames.insert(item.weapon);
    }
    for (size_t g = 0; g < arms->groups.size(); ++g) {
        const auto& group = arms->groups[g];
        const std::string where = "groups[" + std::to_string(g) + "]";
        if (weaponNames.count(group.name)) faults_.push_back(path + ": " + where + ".name: \"" + group.name + "\" is also in " + weaponsPath);
        for (size_t i = 0; i < group.items.size(); ++i) {
            if (!weaponNames.count(group.items[i].arms)) continue;
            faults_.push_back(path + ": " + where + ".items[" + std::to_string(i) + "].arms: \"" + group.items[i].arms + "\" is also in " + weaponsPath);
        }
    }
}

// The document the remote configuration fetches: keys and the plain values
// the game reads, whole numbers and flags.
void ContentValidator::CheckRemoteValues(const std::string& path) {
    const auto json = Template::ReadJsonFile((root_ / path).string(), path);
    // Throwing ends the check with one fault, while bad values below are listed one by one. A
    // value of 3 or true passes; 3.5 or the string "3" does not.
    if (!json.is_object()) throw ContentError(path, "", "expected a JSON object of keys and values");
    for (const auto& item : json.items()) {
        if (!item.value().is_boolean() && !item.value().is_number_integer()) {
            faults_.push_back(path + ": " + item.key() + ": expected a whole number or true or false");
        }
    }
}

void ContentValidator::CheckTemplate(const std::string& path) {
    const auto json = Template::ReadJsonFile((root_ / path).string(), path);
    TreeBuilder builder(*scene_, path);
    builder.SetCheckOnly(true);
    GameObject& g = builder.Build(json, nullptr);
    if (const Level* level = g.GetComponent<Level>()) LevelRules::Check(*level, path, faults_);
    CheckMissions(g, path);
    MobRules::Check(g, path, faults_);
    // The paths are copied out while the tree is alive, because the guns holding them go with
    // DestroyImmediate. Each bullet is then built on its own after this tree is gone.
    std::vector<std::string> bullets;
    for (const RocketGun* gun : g.GetComponentsInChildren<RocketGun>(true)) {
        if (gun->bulet) bullets.push_back(gun->bulet.path());
    }
    scene_->DestroyImmediate(g);
    for (const std::string& bullet : bullets) {
        // The insert succeeds only the first time, so a bullet shared by several guns or templates
        // is checked once in the validator's lifetime.
        if (bullets_.insert(bullet).second) CheckBullet(bullet);
    }
}

void ContentValidator::CheckBullet(const std::string& path) { CheckTemplateWith(path, BulletRules::Check); }

// Builds the template on its own, as a spawn would, and hands it to `rule`.
void ContentValidator::CheckTemplateWith(const std::string& path, TemplateRule rule) {
    // A ContentError is caught here and not left to the caller, so one broken enemy or bullet does
    // not stop the check of those named after it.
    try {
        const auto json = Template::ReadJsonFile((root_ / path).string(), path);
        TreeBuilder builder(*scene_, path);
        builder.SetCheckOnly(true);
        GameObject& g = builder.Build(json, nullptr);
        rule(g, path, faults_);
        scene_->DestroyImmediate(g);
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    }
}

void ContentValidator::CheckMissions(GameObject& g, const std::string& path) {
    std::vector<const MissionUnit*> missions;
    for (const MissionUnit* unit : g.GetComponentsInChildren<MissionUnit>(true)) missions.push_back(unit);
    // Leaves before the weapon collection is read, which only templates with missions need.
    if (missions.empty()) return;
    // Whip rewards are checked against the collection when there is one.
    std::set<std::string> whips;
    const std::filesystem::path groupsFile = root_ / "collection/weapon_groups.json";
    if (std::filesystem::exists(groupsFile)) {
        const auto groups = WeaponGroupsData::Load(groupsFile, "collection/weapon_groups.json");
        for (const auto& group : groups->groups) {
            for (const auto& item : group.items) whips.insert(item.weapon);
        }
    }
    MissionRules::Check(missions, whips, path, faults_);
}

void ContentValidator::CheckScene(const std::string& path) {
    const auto json = Template::ReadJsonFile((root_ / path).string(), path);
    TreeBuilder builder(*scene_, path);
    builder.SetCheckOnly(true);
    // All roots are built before the first check and destroyed after the last, so the rules can
    // follow a reference from one root into another.
    std::vector<GameObject*> roots = builder.BuildScene(json);
    for (GameObject* g : roots) {
        // This builds enemies and levels in the same scene while these roots still stand, as `p`
        // is read all the way through.
        for (ProgressionManager* p : g->GetComponentsInChildren<ProgressionManager>(true)) CheckProgression(*p, path);
        MobRules::Check(*g, path, faults_);
    }
    for (GameObject* g : roots) scene_->DestroyImmediate(*g);
}

void ContentValidator::CheckProgression(const ProgressionManager& p, const std::string& scenePath) {
    ProgressionRules::Check(p, scenePath, faults_);
    // Each template once, however many groups name it.
    std::set<std::string> enemies;
    for (const EnemyGroup& group : p.enemiesGroup) {
        for (const auto& enemy : group.enemys) {
            if (enemy && enemies.insert(enemy.path()).second) CheckEnemy(enemy.path());
        }
    }
    for (size_t w = 0; w < p.worlds.size(); ++w) {
        // Empty world and level slots are passed over, since there is no path to load.
        if (!p.worlds[w]) continue;
        const auto& levels = p.worlds[w]->levels;
        // Only slot 0 of world 0 hands `p` on; the other levels, the exclusive world's included,
        // get null and skip the first-level rule. If that slot is empty, the next level does not
        // take its place.
        for (size_t i = 0; i < levels.size(); ++i) {
            // Level 1 is the first world's first template.
            if (levels[i]) CheckLevel(levels[i].path(), w == 0 && i == 0 ? &p : nullptr);
        }
    }
    if (p.exclusiveWorld) {
        for (const auto& level : p.exclusiveWorld->levels) {
            if (level) CheckLevel(level.path(), nullptr);
        }
    }
}

void ContentValidator::CheckEnemy(const std::string& path) { CheckTemplateWith(path, EnemyRules::Check); }

// Asks only what depends on being named by a world: that the template has a Level at all and, when
// `firstOf` is given, that its spawns can be filled on level 1. The general level rules are run by
// CheckTemplate when the file itself is checked.
void ContentValidator::CheckLevel(const std::string& path, const ProgressionManager* firstOf) {
    try {
        const auto json = Template::ReadJsonFile((root_ / path).string(), path);
        TreeBuilder builder(*scene_, path);
        builder.SetCheckOnly(true);
        GameObject& g = builder.Build(json, nullptr);
        const Level* level = g.GetComponent<Level>();
        if (!level) faults_.push_back(path + ": /components: a world names it as a level, but it has no Level");
        if (level && firstOf) LevelRules::CheckFirstLevel(*level, *firstOf, path, faults_);
        scene_->DestroyImmediate(g);
    } catch (const ContentError& e) {
        faults_.push_back(e.what());
    }
}

}  // namespace lf::tools
