/*
 * Gives a test a unique temporary folder to write files into and removes it on destruction.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lf {

// A fresh folder of the test's own, gone with it.
class ServiceTestFolder {
public:
    ServiceTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lashfall-services-XXXXXX").string();
        // mkdtemp fills in the X characters in place, hence the writable string.
        path_ = mkdtemp(pattern.data());
    }
    ~ServiceTestFolder() {
        std::error_code ec;
        // The error code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace lf
