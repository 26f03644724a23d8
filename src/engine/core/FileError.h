#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lf {

// A file operation that failed: names the file and says why. The kind tells
// a file that is there but must not be read (not a regular file, too large)
// from one that could not be reached at all.
class FileError : public std::runtime_error {
public:
    enum class Kind { Io, NotRegular, TooLarge };
    FileError(std::filesystem::path file, const std::string& what, Kind kind = Kind::Io)
        : std::runtime_error(file.string() + ": " + what), file_(std::move(file)), kind_(kind) {}
    const std::filesystem::path& file() const { return file_; }
    Kind kind() const { return kind_; }
    // Refused for what it is rather than for an error on the way to it.
    bool isRefused() const { return kind_ != Kind::Io; }

private:
    std::filesystem::path file_;
    Kind kind_;
};

}  // namespace lf
