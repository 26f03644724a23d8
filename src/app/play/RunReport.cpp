/*
 * Gathers the outcome of a run into one JSON object and writes it to a file or to standard output.
 * Build takes the history of levels and restarts from the watcher and the times from the session,
 * and reads the rest from the game's singletons as they stand at that moment. Parts of the game
 * that do not exist are tolerated and show up as 0, -1, empty text, an empty list or null. It
 * should therefore run while the session's scene is still there.
 */
#include "app/play/RunReport.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/GameScene.h"
#include "app/play/GameSession.h"
#include "app/play/PlayWatcher.h"
#include "engine/core/SceneHash.h"
#include "engine/core/Transform.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/EnemySpawn.h"
#include "game/levels/Level.h"
#include "game/levels/Section.h"
#include "game/mobs/Bullet.h"
#include "game/mobs/Enemy.h"
#include "game/mobs/MobParameter.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/SaveJsonFormat.h"
#include "game/persistence/SaveSystem.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"

namespace lf {

namespace {

// Keeps three decimals: 12.34567 becomes 12.346.
double Rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

const char* ServiceName(TypeAnalytics s) {
    switch (s) {
        case TypeAnalytics::Design: return "design";
        case TypeAnalytics::Progression: return "progression";
        case TypeAnalytics::App: return "app";
    }
    return "?";
}

const char* StatusName(TypeProgressionStatus s) {
    switch (s) {
        case TypeProgressionStatus::Undefined: return "Undefined";
        case TypeProgressionStatus::Start: return "Start";
        case TypeProgressionStatus::Complete: return "Complete";
        case TypeProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

// get_if gives null unless the value holds exactly that type, so one branch at most applies, and a
// value of another type becomes null. A float is widened to a double, so 0.1f is printed as
// 0.10000000149011612.
RunReport::Json ValueJson(const AnalyticsEvent::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return nullptr;
}

RunReport::Json EventJson(const AnalyticsEvent& e) {
    RunReport::Json j{{"service", ServiceName(e.service)}, {"name", e.name}};
    if (e.service == TypeAnalytics::Progression) j["status"] = StatusName(e.status);
    // Tests whether a value is present, not what it is, so a design value of 0 is still written.
    if (e.designValue) j["value"] = *e.designValue;
    if (e.parameters.empty()) return j;
    // The reference points into j, whose ordered keys lie in a vector. Adding another key to j
    // while it is in use could move them and leave it dangling.
    RunReport::Json& parameters = j["parameters"] = RunReport::Json::object();
    for (const auto& [name, value] : e.parameters) parameters[name] = ValueJson(value);
    return j;
}

}  // namespace

RunReport::Json RunReport::Build(GameSession& session, const PlayWatcher& watcher, const std::string& end,
                                 uint32_t seed) {
    const UiManager* ui = UiManager::ins.get();
    Json r;
    // The session's run time closes the sum for a level that is still running.
    r["levels"] = watcher.LevelsJson(session.runTime());
    r["money"] = ui ? ui->Money() : 0;
    r["level"] = ui ? ui->Level() : 0;
    r["state"] = GameScene::State();
    r["frames"] = session.frames();
    r["gameTime"] = Rounded(session.gameTime());
    r["realTime"] = Rounded(session.runTime());
    r["seed"] = seed;
    r["end"] = end;
    r["restarts"] = watcher.RestartsJson();
    r["missionsPaid"] = watcher.missionsPaid();
    const GameLogic* logic = GameLogic::ins.get();
    // -1 stands for no level, because 0 is already the index of the first section.
    r["section"] = logic && logic->gameLevel ? logic->gameLevel->currentSection : -1;
    r["weapon"] = logic && logic->player ? logic->player->WeaponName() : "";
    r["enemies"] = EnemiesJson();
    r["bullets"] = BulletsJson();
    r["analytics"] = AnalyticsJson();
    r["save"] = SaveJson();
    // Computed in the same way as the recorder's end hash, which lets ReplayRunner compare the two
    // texts. The scene is asked for only after a launch.
    r["stateHash"] = session.isLaunched() ? SceneHash::Hex(SceneHash::Of(session.scene())) : "";
    return r;
}

RunReport::Json RunReport::EnemiesJson() {
    Json out = Json::array();
    const GameLogic* logic = GameLogic::ins.get();
    const Level* level = logic ? logic->gameLevel.get() : nullptr;
    if (!level) return out;
    for (int i = 0; i < level->sectionCount(); ++i) {
        const Section* section = level->sections[static_cast<size_t>(i)].get();
        // An empty slot is skipped but still counts, so "section" remains the index in the level's
        // own list.
        if (!section) continue;
        for (const EnemySpawn& spawn : section->enemySpawns) {
            // A spawn without an enemy, or an enemy without its parameters, is left out of the
            // list. Dead ones that still have both stay in, with "alive" false.
            const MobParameter* mob = spawn.enemy ? spawn.enemy->mobParameter.get() : nullptr;
            if (!mob) continue;
            const Vec3 p = mob->transform().position();
            // Positions keep two decimals: 1.237 becomes 1.24.
            out.push_back({{"section", i},
                           {"life", mob->live()},
                           {"alive", mob->isLive()},
                           {"position", {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, std::round(p.z * 100) / 100}}});
        }
    }
    return out;
}

// Counts the bullets found under the level's loose parent at this moment, not all those shot
// during the run. Without a level the three counts are 0.
RunReport::Json RunReport::BulletsJson() {
    int fired = 0;
    int sentBack = 0;
    int arrived = 0;
    const GameLogic* logic = GameLogic::ins.get();
    const Level* level = logic ? logic->gameLevel.get() : nullptr;
    const Transform* loose = level ? level->otherParentT.get() : nullptr;
    if (loose) {
        for (const Transform* child : loose->children()) {
            const Bullet* bullet = child->gameObject().GetComponent<Bullet>();
            if (!bullet || !bullet->isActive) continue;
            ++fired;
            // Both counts are parts of fired and do not exclude each other: one bullet can add to
            // sentBack and to arrived.
            sentBack += bullet->isOneReverse ? 1 : 0;
            arrived += bullet->isDoneTarget ? 1 : 0;
        }
    }
    return {{"fired", fired}, {"sentBack", sentBack}, {"arrived", arrived}};
}

RunReport::Json RunReport::AnalyticsJson() {
    Json out = Json::array();
    for (const AnalyticsEvent& e : Analytics::events()) out.push_back(EventJson(e));
    return out;
}

RunReport::Json RunReport::SaveJson() {
    if (!SaveSystem::ins) return nullptr;
    try {
        // The save is written as text and parsed again, so that it sits in the report as nested
        // JSON and not as one quoted string. A save that cannot be written in that format leaves
        // its error in the report, and the other fields are kept.
        return Json::parse(SaveJsonFormat::Write(SaveSystem::ins->save));
    } catch (const SaveFormatError& e) {
        return {{"error", e.what()}};
    }
}

bool RunReport::Write(const Json& report, const std::string& file) {
    const std::string text = report.dump(2) + "\n";
    // No file name means standard output, and this path reports success without checking the
    // stream.
    if (file.empty()) {
        std::cout << text;
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.good()) return true;
    std::cerr << "lashfall: cannot write the report to " << file << "\n";
    return false;
}

}  // namespace lf
