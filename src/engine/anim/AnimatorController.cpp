/*
 * Looks up parameters, layers and states by exact name with a linear scan. Each lookup gives the
 * index of the first match, or -1 when there is none.
 */
#include "engine/anim/AnimatorController.h"

namespace lf {

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
    // A -1 from FindLayer can be passed straight in: it comes back as -1 here.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace lf
