#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lf {

class Scene;

// Watches a run from outside the game and keeps one entry per level
// started: its number, how it ended, how long it took (real seconds) and
// the strikes, kills and head shots in it, the whip in hand, the rocket
// volleys fired, the whip lent in it and whether
// it was a bonus level, and for a lost one what ended it. Levels are told apart by the
// game's own progression events (start, complete, fail); kills and head
// shots come from the missions' counts, strikes from the weapon going into
// a strike, the money from the counter (what the level's reward brought in
// comes after its win, so it counts until the next level begins). A revive
// goes on in the same entry.
class PlayWatcher {
public:
    struct Level {
        int level = 0;
        bool bonus = false;  // a bonus level, played for the level before it
        std::string result = "unfinished";  // "won", "lost"
        std::string lostTo;  // a lost level: "bullet" (one reached the player) or "enemy" (a kick)
        double began = 0;
        double ended = -1;  // < 0: still running
        int strikes = 0;
        int kills = 0;
        int headshots = 0;
        std::string lent;  // the trial whip carried in the level, if one was
        std::string weapon;  // the whip in hand while the level was played
        int volleys = 0;     // rocket volleys fired from a hold
        int moneyAtStart = 0;  // on the counter as the level began
        int moneyNow = 0;      // and since, until the next level begins
    };

    // Each launch of the game: listen to the new scene's counts. A level
    // left unfinished by a restart ends here.
    void OnLaunch(Scene& scene, double now);
    // After each frame, at the session's real time.
    void AfterFrame(double now);

    const std::vector<Level>& levels() const { return levels_; }
    int wins() const;
    nlohmann::ordered_json LevelsJson(double now) const;
    // One entry per restart: the level and money shown before it and after
    // the new launch's first frame.
    nlohmann::ordered_json RestartsJson() const { return restarts_; }
    // Missions cashed in, over every launch.
    int missionsPaid() const { return missionsPaid_; }

private:
    void ReadAnalytics(double now);
    void WatchWeapon();
    void WatchTrial();
    void WatchProgress();
    Level* Current() { return levels_.empty() ? nullptr : &levels_.back(); }

    std::vector<Level> levels_;
    size_t analyticsRead_ = 0;
    bool wasAiming_ = false;
    bool wasVolley_ = false;
    int launches_ = 0;
    int missionsPaid_ = 0;
    bool isRestartOpen_ = false;  // the last restart waits for its first frame
    nlohmann::ordered_json shown_;  // level and money on the screen after the last frame
    nlohmann::ordered_json restarts_ = nlohmann::ordered_json::array();
};

}  // namespace lf
