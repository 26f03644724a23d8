/*
 * Answers whether a scenario condition holds at the moment of asking, keeping nothing between
 * calls. A condition's clauses must all hold; a clause asks GameScene or GameView, opens a nested
 * group, or names UI paths. Those paths go through isAnyUiShown to isUiShown, which finds a point
 * on the screen and asks the event system what lies there.
 */
#include "app/play/ConditionCheck.h"

#include "app/GameScene.h"
#include "app/play/GameView.h"
#include "app/play/TargetResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventSystem.h"

namespace lf {

namespace {

// Climbs the parents from the hit object, so a hit on a label inside a button counts as the
// button. A null hit gives false.
bool isInside(const GameObject* hit, const GameObject& root) {
    for (const GameObject* g = hit; g; g = g->ParentObject()) {
        if (g == &root) return true;
    }
    return false;
}

}  // namespace

bool ConditionCheck::Holds(const ScenarioCondition& condition, Scene& scene) {
    // Stops at the first clause that fails; a condition without clauses holds.
    for (const auto& clause : condition.clauses) {
        if (!Holds(clause, scene)) return false;
    }
    return true;
}

bool ConditionCheck::Holds(const ScenarioCondition::Clause& clause, Scene& scene) {
    using TypeClause = ScenarioCondition::TypeClause;
    switch (clause.type) {
        case TypeClause::State: return GameScene::State() == clause.name;
        case TypeClause::NotWalking: return !GameView::isWalking();
        case TypeClause::SectionActive:
            // Narrower than EnemyAlive: living enemies don't count until play is on and the walk
            // is over.
            return GameView::isPlaying() && !GameView::isWalking() && !GameView::LiveEnemies().empty();
        case TypeClause::EnemyAlive: return !GameView::LiveEnemies().empty();
        case TypeClause::NoEnemyAlive: return GameView::LiveEnemies().empty();
        case TypeClause::StrikeReady: return GameView::isStrikeReady();
        case TypeClause::Gripping: return GameView::isGripping();
        case TypeClause::UiShown: return isAnyUiShown(scene, clause);
        case TypeClause::BulletFlying: return GameView::IncomingBullet() != nullptr;
        case TypeClause::Any:
            // Recursion lets groups nest. One true member is enough, and an empty group is false.
            for (const auto& one : clause.any) {
                if (Holds(one, scene)) return true;
            }
            return false;
    }
    return false;
}

bool ConditionCheck::isAnyUiShown(Scene& scene, const ScenarioCondition::Clause& clause) {
    // The list is read only from two paths up; below that the clause's single name is used.
    if (clause.names.size() <= 1) return isUiShown(scene, clause.name);
    for (const std::string& path : clause.names) {
        if (isUiShown(scene, path)) return true;
    }
    return false;
}

bool ConditionCheck::isUiShown(Scene& scene, const std::string& path) {
    const auto alternatives = TargetResolver::Alternatives(path);
    // Each alternative goes through the full check by itself, and the first one shown settles it.
    if (alternatives.size() > 1) {
        for (const std::string& one : alternatives) {
            if (isUiShown(scene, one)) return true;
        }
        return false;
    }
    const std::optional<Vec2> centre = TargetResolver::UiCentre(scene, path);
    if (!centre) return false;
    GameObject* g = scene.Find(path);
    if (!isInside(UiEventSystem::Of(scene).Raycast(*centre), *g)) return false;
    // A button's own answer is final; the canvas groups are asked here only for an object without
    // one.
    if (const auto* button = g->GetComponent<Button>()) return button->IsInteractable();
    return CanvasGroup::IsInteractable(*g);
}

}  // namespace lf
