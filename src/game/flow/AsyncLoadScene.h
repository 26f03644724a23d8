#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"

namespace lf {

class Image;
class SceneLoad;
class Text;

// The start-up scene's loader: shows "v:" and the application's version and
// a loading bar, builds the game scene (build index 1) beside it, and lets
// the game take over only once the bar has filled. The bar moves at no less
// than a tenth and no more than a quarter of its length per second toward
// the load's progress, so it always runs its course (about 4.9 s when the
// load is instant) and keeps moving while the load is slow.
class AsyncLoadScene : public Component {
public:
    LF_COMPONENT(AsyncLoadScene)

    static constexpr int kGameScene = 1;
    static constexpr float kSlowest = 0.1f;   // of the bar per second
    static constexpr float kFastest = 0.25f;

    Ref<Text> versionTextUi;
    Ref<Image> progressIm;
    // The background load; none until it starts. Not a scene value.
    std::shared_ptr<SceneLoad> operation;

    float fill() const { return fill_; }

    void Start() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    Routine LoadScene();

    float fill_ = 0;
};

}  // namespace lf
