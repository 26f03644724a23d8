#pragma once
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// Where a scenario puts the finger: a fixed screen point, or a place found
// in the running scene when the step comes (a UI object, a part of the
// nearest live enemy, a point past the terrain's edge, the bullet flying at
// the player, a coin lying in the section) and seen through the
// camera. Screen points are pixels from the bottom-left corner.
struct ScenarioTarget {
    // Fling: where the finger holding a bolt goes next to bring it onto the
    // line from the hand to the enemy it is to be sent back at (the nearest
    // gunner aiming, else the nearest enemy beyond it).
    enum class TypeTarget { Pixels, ScreenFraction, Ui, EnemyHead, EnemyMainZone, BeyondEdge, Bullet, Coin, Fling };

    TypeTarget type = TypeTarget::Pixels;
    Vec2 point{0, 0};     // Pixels: pixels; ScreenFraction: 0..1 of the screen
    std::string uiPath;   // Ui: the scene path of the object, e.g. "/Hud/StartArea"
    // Ui given as a list: the first of these objects that is shown (a panel
    // offers one button or another); uiPath is the first of them.
    std::vector<std::string> uiPaths;
    float distance = 3;   // BeyondEdge: world units past the edge; isGunnerFirst: the reach
    bool isOtherEnemy = false;  // enemy targets: the nearest but the one the whip holds (or the nearest)
    // Enemy targets: the nearest of those farther off than what the whip
    // holds (else the nearest): what a body flung away from the hand meets.
    bool isBeyondHeld = false;
    // Enemy targets: the nearest gunner aiming in view within `distance` of
    // the camera comes before the nearest enemy (it shoots while others walk).
    bool isGunnerFirst = false;
    // EnemyHead: with the head hidden (behind cover), the part of the body in
    // view that takes the most of a hit instead, as a player taps what he sees.
    bool isSeenPart = false;
    Vec2 offset{0, 0};    // pixels added to the resolved point
};

}  // namespace lf
