#pragma once
#include <filesystem>

namespace lf {

// A fresh directory of its own under the system's temporary folder, removed
// with everything in it when this goes. Empty path when none could be made.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace lf
