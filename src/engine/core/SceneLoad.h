#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace lf {

class Scene;

// A scene being built beside the one that runs, a step at a time, so the
// running scene (a loading screen) keeps drawing while it grows. Its
// progress holds at 0.9 once every step is done, until activation is
// allowed; then the runner puts the new scene in place of the old, and the
// load is done (progress 1).
class SceneLoad {
public:
    using Step = std::function<void(Scene&)>;

    static constexpr float kReadyProgress = 0.9f;

    explicit SceneLoad(std::vector<Step> steps);
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    // The share of the work done: up to 0.9 while building, 1 once done.
    float progress() const;
    bool isDone() const { return isDone_; }
    // Whether the new scene may take over once built; false holds it back.
    bool allowSceneActivation = true;

    // Runs the next step; nothing once every step has run.
    void Advance();
    bool isBuilt() const { return next_ >= steps_.size(); }
    // Built and allowed: the runner may take the scene now.
    bool isActivationDue() const { return isBuilt() && allowSceneActivation && !isDone_ && scene_; }
    // Hands the built scene over and marks the load done.
    std::unique_ptr<Scene> TakeScene();

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::unique_ptr<Scene> scene_;
    bool isDone_ = false;
};

}  // namespace lf
