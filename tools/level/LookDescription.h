#pragma once
#include <map>
#include <string>
#include <vector>

namespace lf::tools {

// A template placed by the scatter, with its share of the draws and the
// range of its random scale.
struct SceneryChoice {
    std::string templatePath;
    float weight = 1;
    float scaleMin = 1;
    float scaleMax = 1;
};

// What stands at a level's places of one kind ("gun", "barrel", ...): a
// template, and for guns the component the section arms.
struct PlaceChoice {
    std::string templatePath;
    std::string armedComponent;  // e.g. "RocketGun": listed in the section's rocketGuns; may be empty
};

// What one world's levels are built from (a `.look` file): the materials of
// its terrain and the scenery scattered on and around it.
struct LookDescription {
    std::string file;
    std::string topMaterial;     // the walked surface of floors and platforms
    std::string sideMaterial;    // the cliffs under them
    std::string pathMaterial;    // the walkways between points
    std::string pillarMaterial;  // pillars and blocks enemies stand on
    std::string edgeTemplate;    // a fence or wall piece along some edges; may be empty
    std::string finishTemplate;  // the finish gate
    std::string pillarTemplate;  // what a raised spawn stands on; empty: a plain block
    float base = -3;             // the water, lava or chasm floor below: off the terrain
    float pathWidth = 2.4f;
    int sceneryPerSection = 5;   // on the floors, away from the fight
    int backdropCount = 14;      // around the level, off the terrain
    std::vector<SceneryChoice> scenery;
    std::vector<SceneryChoice> backdrop;
    std::map<std::string, PlaceChoice> places;  // kinds without one stay empty places
    int coinsPerLevel = 0;       // coins the tool lays in a level (the "coin" place's template)
};

}  // namespace lf::tools
