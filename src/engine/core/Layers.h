#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lf {

// The 32 named layers. Names come from content; a few are built in.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static const std::string& LayerToName(int layer);
    static void Define(int layer, std::string name);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void ResetToDefaults();

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace lf
