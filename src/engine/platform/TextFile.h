#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/FileError.h"

namespace lf {

// Whole-file access for small text files (the save file, settings). Every
// failure throws a FileError naming the file.
class TextFile {
public:
    static bool Exists(const std::filesystem::path& file);
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    // Regular files only, and nothing past `maxBytes` (see RegularFile).
    static std::string Read(const std::filesystem::path& file, size_t maxBytes = kMaxBytes);
    // Unlinks a file (a leftover of an interrupted write); a missing one is fine.
    static void RemoveIfPresent(const std::filesystem::path& file);
    // Writes a sibling "<name>.tmp", flushes it to the device and renames it
    // over `file`, so a crash mid-write leaves either the old file or the new
    // one, never a torn mix.
    static void WriteAtomic(const std::filesystem::path& file, std::string_view text);
    static void CreateDirectories(const std::filesystem::path& dir);
    // Renames `file` to `target`, or to "<target>.1", "<target>.2"... when that
    // name is taken, so nothing set aside earlier is overwritten. Returns the
    // name used.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, const std::filesystem::path& target);

private:
    static void WriteTemp(const std::filesystem::path& tmp, std::string_view text);
    static void WriteAll(int fd, std::string_view text, const std::filesystem::path& tmp);
    static void SyncDirectory(const std::filesystem::path& dir);
    static std::filesystem::path FreeName(const std::filesystem::path& target);
};

}  // namespace lf
