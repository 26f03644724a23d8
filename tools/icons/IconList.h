#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf::tools {

// An object of the model moved for the picture: a chain drawn out, a part raised.
struct IconPlacement {
    std::string path;  // under the model's root, "Root/Sting"
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees

    void VisitFields(FieldVisitor& v);
};

// How a model is held still for its picture. "coil" keeps only what draws,
// thickens the lash and winds the bone chain from `chain` into a coil;
// "still" keeps what draws and the animators, lets them play for
// `settleSeconds`, then stops time.
struct IconPose {
    std::string kind = "coil";
    std::string chain = "Root/B0";  // first bone of the lash, by path under the model's root
    float turn = 24;                // degrees the lash bends at its first bone
    float turnStep = 1.6f;          // degrees more at each further bone (the coil tightens)
    float twist = 3;                // degrees out of the coil's plane per bone, for depth
    float boneLength = 0.1f;        // the lash's bones shortened to fit the picture
    float thickness = 2;            // the lash's radius times this, to read at icon size
    float settleSeconds = 0.1f;     // time run before the picture: particles gather, animators settle
    std::vector<IconPlacement> places;  // objects put elsewhere than the template has them

    void VisitFields(FieldVisitor& v);
};

// One template placed in the icon's little scene.
struct IconModel {
    std::string templatePath;  // content path, "template" in the file
    Vec3 position{0};
    Vec3 rotation{0};  // Euler degrees
    IconPose pose;

    void VisitFields(FieldVisitor& v);
};

// From where the picture is taken: the camera looks at the models' middle
// from `direction`, far enough for all of them to fit; the picture is then
// cropped to what was drawn.
struct IconView {
    Vec3 direction{1, 0.35f, 0.25f};
    float fieldOfView = 24;
    Vec3 lightDirection{-0.45f, -0.8f, -0.35f};  // the sun's travel, in the camera's frame (x right, y up, z toward the viewer)

    void VisitFields(FieldVisitor& v);
};

// One icon: the picture `file` (in the icon folder) of its models.
struct IconEntry {
    std::string file;
    std::vector<IconModel> models;
    IconView view;
    Vec4 outlineColour{1, 1, 1, 1};
    float outlineWidth = 3;  // pixels at the icon's size
    Vec4 shadowColour{0.05f, 0.06f, 0.12f, 0.55f};
    Vec2 shadowOffset{2, 5};  // pixels, right and down
    float shadowBlur = 4;     // pixels
    std::string recipe;       // the entry as written, for telling when its picture is out of date

    void VisitFields(FieldVisitor& v);
};

// content/ui/icons/icons.json: every icon the tool draws, and their size.
struct IconList {
    static constexpr const char* kFolder = "ui/icons";
    static constexpr const char* kFile = "ui/icons/icons.json";

    int size = 256;
    float margin = 0.07f;  // share of the size left free on each side, for the outline and the shadow
    std::vector<IconEntry> icons;

    void VisitFields(FieldVisitor& v);

    // Reads and checks the list under `contentRoot`; ContentError names the
    // file and the field (/icons/2/models/0/template).
    static IconList Load(const std::filesystem::path& contentRoot);
    const IconEntry* Find(const std::string& file) const;
};

}  // namespace lf::tools
