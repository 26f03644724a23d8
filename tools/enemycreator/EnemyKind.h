#pragma once
#include <string>
#include <vector>

namespace lf::tools {

// One kind of enemy as a designer describes it, in a few lines of
// content/enemies/enemies.kinds; the tool turns each into a template.
struct EnemyKind {
    std::string name;         // the template is enemies/<name>.json
    int life = 20;
    float speedMove = 1.3f;   // metres per second
    float scale = 1;          // of the whole body
    std::string body;         // the body's colour image; empty: the model's own
    bool isArmor = false;     // wears a breastplate a drag tears off
    bool isShield = false;    // carries a shield it raises where it is struck
    bool isBalloon = false;   // hangs from a balloon that drifts it about until it bursts
    bool isGun = false;       // stands and shoots with a blaster the whip can tear from its hand
};

struct EnemyKindFile {
    std::string model;  // the model every kind is made from
    std::vector<EnemyKind> kinds;

    // Throws ContentError naming the file and the field.
    static EnemyKindFile Read(const std::string& path);
};

}  // namespace lf::tools
