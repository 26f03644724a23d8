#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {
class Camera;
class GameObject;
class Level;
class MainLoop;
class Material;
class RenderSystem;
class Scene;
class SdlWindow;
}  // namespace lf

namespace lf::tools {

// Draws a level template as a picture for its designer: on the left the
// level from above, on the right the player's view from the first stage
// point, with the stage points (yellow, jumps orange), the walk between
// them, the spawns (red) and the stage targets (green) drawn over it, in the
// world's scenery. Draws offscreen; no display is needed.
class LevelPreview {
public:
    struct Options {
        std::string level;  // content path of the level template
        std::string world;  // content path of the world's scenery; may be empty
        int width = 360;    // of each half
        int height = 480;
    };

    explicit LevelPreview(const Options& options);
    ~LevelPreview();

    // Throws ContentError for broken content, std::runtime_error without GL.
    void Write(const std::filesystem::path& png);

private:
    void Build();
    void Mark(const Level& level);
    void Marker(const std::string& name, Vec3 at, float radius, std::shared_ptr<Material> m);
    void Segment(Vec3 a, Vec3 b, float width, std::shared_ptr<Material> m);
    Camera& TopCamera();
    Camera& PlayerCamera(const Level& level);
    std::shared_ptr<Material> Flat(Vec4 colour) const;

    Options options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<MainLoop> loop_;
    RenderSystem* render_ = nullptr;
    std::vector<Vec3> path_;
};

}  // namespace lf::tools
