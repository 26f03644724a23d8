#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/FileError.h"

namespace lf {

// Reads a whole file from outside the program without trusting what the path
// names. Only regular files are read (a symbolic link is followed to one): a
// FIFO would block start-up for ever and a device such as /dev/zero never
// ends. Nothing beyond `maxBytes` is read, whatever the file claims. Every
// failure is a FileError naming the file.
class RegularFile {
public:
    static std::string Read(const std::filesystem::path& file, size_t maxBytes);

private:
    static void CheckKind(const std::filesystem::path& file, unsigned mode, long long size, size_t maxBytes);
    static std::string ReadOpen(int fd, const std::filesystem::path& file, size_t maxBytes);
};

}  // namespace lf
