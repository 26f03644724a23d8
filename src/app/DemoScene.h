#pragma once
#include <string>

namespace lf {

class Scene;

// The runtime's demo scene (content/demo/scene.json) and its summary line.
class DemoScene {
public:
    static void Build(Scene& scene);
    static std::string Summary(Scene& scene);
};

}  // namespace lf
