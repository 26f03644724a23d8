#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tools/level/CoinPlacer.h"
#include "tools/level/LevelDescription.h"
#include "tools/level/LevelLayout.h"
#include "tools/level/LookDescription.h"
#include "tools/level/SceneryScatter.h"
#include "tools/level/TerrainPieces.h"

namespace lf::tools {

// Turns a level description and its look into an ordinary level template:
// a root with the Level, one object per section (its Section, stand and
// waypoints, stage target, spawns, places for props and guns, and its
// terrain), the walkways between them, the scenery, the finish with the
// treasure's parent, and the parent for loose parts.
class LevelTemplateBuilder {
public:
    using Json = nlohmann::ordered_json;

    LevelTemplateBuilder(const LevelDescription& level, const LookDescription& look);

    Json Build();

    // The object name of section i: "Section0", ..., the last "Finish".
    std::string SectionName(size_t i) const;

private:
    Json LevelComponent() const;
    Json SectionObject(size_t i);
    Json SectionComponent(size_t i) const;
    Json GunsEntry(size_t i) const;
    Json StagePoints(size_t i) const;
    Json Spawns(size_t i) const;
    Json Props(size_t i) const;
    // The section's guns when the look places an armed gun template.
    Json ArmedGuns(size_t i) const;
    static std::string PlaceName(const std::string& kind, int index);
    // How high above the floor an enemy of the spawn starts: balloon riders float.
    static float FloatHeight(const SpawnDescription& spawn);
    // How far scenery keeps from a place of this kind.
    static float PlaceClearance(const std::string& kind);
    Json Terrain(size_t i);
    Json FinishExtras() const;
    Json Walkways() const;
    float DepthUnder(float topY) const;
    // Local yaw of stage point k of section i: along the leg that leaves it.
    float PointYaw(size_t i, size_t pathIndex) const;
    size_t FirstPathIndex(size_t i) const;

    const LevelDescription& level_;
    const LookDescription& look_;
    LevelLayout layout_;
    TerrainPieces pieces_;
    SceneryScatter scatter_;
    CoinPlacer coins_;
};

}  // namespace lf::tools
