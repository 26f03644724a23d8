#include "TreeFuzzScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/TreeBuilder.h"

// The input is a scene file ({"objects": [...]}), built as a check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::Scene& scene = lf::fuzz::TreeFuzzScene::Get();
    lf::fuzz::FuzzContext::WithContent(data, size, "scenes/fuzz.json", [&scene](const auto& doc) {
        lf::TreeBuilder check(scene, "scenes/fuzz.json");
        check.SetCheckOnly(true);
        for (lf::GameObject* root : check.BuildScene(doc)) scene.DestroyImmediate(*root);
    });
    return 0;
}
