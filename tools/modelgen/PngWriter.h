#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lf::tools {

// Writes RGBA8 pixels (top row first) as a PNG; throws std::runtime_error
// when the file cannot be written.
class PngWriter {
public:
    static void Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace lf::tools
