#pragma once

namespace lf {

class Component;

// Reads a mask's "showMaskGraphic" through its declared fields, so the UI
// drawer clips to any component named "Mask" without knowing its class.
class MaskFlag {
public:
    static bool IsMask(const Component& component);
    // True when the field is missing: the mask's own graphic shows by default.
    static bool ShowsGraphic(Component& mask);
};

}  // namespace lf
