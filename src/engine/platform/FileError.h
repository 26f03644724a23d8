#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lf {

// A file operation that failed: names the file and says why.
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path file, const std::string& what)
        : std::runtime_error(file.string() + ": " + what), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace lf
