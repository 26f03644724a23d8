#pragma once
#include <cstdint>
#include <string>

namespace lf {

class Scene;

// A fingerprint of a scene's state: every object's name, tag, layer, active
// flag and local transform, and every component's type, enabled flag and
// declared field values. References count by whether they are set and the
// name of what they point to, never by id, so two runs that did the same
// things hash alike wherever their ids fell, and any drift shows.
class SceneHash {
public:
    static uint64_t Of(Scene& scene);
    // Sixteen hex digits.
    static std::string Hex(uint64_t hash);
};

}  // namespace lf
