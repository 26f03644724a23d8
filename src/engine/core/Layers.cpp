/*
 * Keeps one shared table of 32 layer names and translates between names, indices and bit masks.
 * The table is built with its defaults on first use, and Define and ResetToDefaults change it for
 * all later lookups.
 */
#include "engine/core/Layers.h"

namespace lf {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

// Sets bit i for layer i: by default {"Default", "Water"} gives 1 | 16 = 17. Unknown names add
// nothing.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::ResetToDefaults() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

}  // namespace lf
