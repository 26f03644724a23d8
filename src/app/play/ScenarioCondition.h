#pragma once
#include <string>
#include <vector>

namespace lf {

// What must hold before a scenario step goes on; every clause at once.
struct ScenarioCondition {
    enum class TypeClause {
        State,          // the game-flow state is `name` ("ready", "fighting", "won", ...)
        NotWalking,     // the player stands
        SectionActive,  // play is on, the player stands and the section has a live enemy
        EnemyAlive,     // the current section has a live enemy
        NoEnemyAlive,
        StrikeReady,    // the weapon is at rest: a touch would start a strike
        Gripping,       // the weapon holds a hit zone in its drag pose: the finger now drags it
        UiShown,        // the UI object at `name` (or any of `names`) is active and takes a press at its centre
        BulletFlying,   // a bullet flies at the player where a finger can touch it
        Any,            // any one of `any`
    };
    struct Clause {
        TypeClause type = TypeClause::State;
        std::string name;
        std::vector<std::string> names;  // UiShown given a list of paths: any of them
        std::vector<Clause> any;
    };

    std::vector<Clause> clauses;
    bool empty() const { return clauses.empty(); }
};

}  // namespace lf
