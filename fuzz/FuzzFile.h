#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace lf::fuzz {

// For loaders that take a file rather than a document: the input written to
// a scratch file of this process, rewritten for each input.
class FuzzFile {
public:
    static std::filesystem::path Write(const uint8_t* data, size_t size, const std::string& name) {
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("lashfall-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            return d;
        }();
        const std::filesystem::path file = dir / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                       static_cast<std::streamsize>(size));
        return file;
    }
};

}  // namespace lf::fuzz
