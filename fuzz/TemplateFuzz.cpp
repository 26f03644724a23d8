#include "TreeFuzzScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/TreeBuilder.h"

// The input is a template file, checked whole as its loader does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::Scene& scene = lf::fuzz::TreeFuzzScene::Get();
    lf::fuzz::FuzzContext::WithContent(data, size, "enemies/fuzz.json", [&scene](const auto& doc) {
        lf::TreeBuilder check(scene, "enemies/fuzz.json");
        check.SetCheckOnly(true);
        lf::GameObject& root = check.Build(doc, nullptr);
        scene.DestroyImmediate(root);
    });
    return 0;
}
