#pragma once
#include <functional>
#include <string>

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/sdl/WindowedSession.h"

namespace lf {

class UiEventSystem;

// The game played in a window at a fixed frame time, for the screenshot
// commands: no sound, no rumble, no pause in the background, a fixed random
// seed, so the same command gives the same pictures. Touches go through the
// UI pointer path a finger takes.
class ShotSession {
public:
    struct Options {
        std::string dataDir;  // scratch save folder; empty: the usual one
        int level = 0;        // start at this level (0: the save's own)
        int bonus = -1;       // start on this bonus template instead (-1: none)
        std::string weapon;   // the weapon switch's whip to play with; empty: the game's own
        unsigned seed = 7;    // the game's random source: which spawns are filled
        int width = 720;
        int height = 1280;
    };

    static constexpr int kSecond = 60;  // frames at the fixed frame time

    explicit ShotSession(const Options& options);

    // Says what went wrong on the error stream; the command's exit code for it.
    static int Fail(const std::string& what);
    // For pictures of what follows a fight rather than of the fight: the
    // enemies of the section the player stands in fall at once.
    static void FellSection();

    // Plays `frames` frames; a non-empty `shot` is written from the last one.
    void Step(int frames, const std::string& shot = "");
    // Plays `frames` frames, writes `file` from the last one and names it on the output.
    void Shoot(int frames, const std::string& file);
    // Plays until `done` holds, at most `limit` frames; whether it came.
    bool StepUntil(const std::function<bool()>& done, int limit);
    // A finger down on `at`, held two frames, then lifted.
    void Tap(Vec2 at);
    // A tap on the middle of the screen, as a player starts a level.
    void TapCentre();
    // Lets the menu come up, starts the level with a tap and plays until the
    // player may strike and `target` holds (at most ten seconds), then lets
    // the view settle; whether the target came.
    bool StartUntilStrike(const std::function<bool()>& target);
    // A tap on the middle of the UI object at `path`, and a frame for it to
    // act; false when there is no such object on the screen.
    bool TapUi(const std::string& path);

    UiEventSystem& ui();
    Scene& scene() { return scene_; }

private:
    static WindowedSession::Options SessionOptions(const Options& options);

    WindowedSession session_;
    Scene scene_;
    MainLoop loop_{scene_};
};

}  // namespace lf
