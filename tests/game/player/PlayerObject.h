#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"

namespace lf::test {

// A "Player" object carrying the player, which moves that object.
inline Player& MakePlayer(Scene& scene) {
    GameObject& g = scene.CreateObject("Player");
    Player& player = g.AddComponent<Player>();
    player.playerT = &g.transform();
    return player;
}

}  // namespace lf::test
