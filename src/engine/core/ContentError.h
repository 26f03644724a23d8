#pragma once
#include <stdexcept>
#include <string>

namespace lf {

// A content file that cannot be used: names the file and the place inside it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string where, const std::string& what)
        : std::runtime_error(Compose(file, where, what)), file_(std::move(file)), where_(std::move(where)) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    static std::string Compose(const std::string& file, const std::string& where, const std::string& what) {
        std::string s = file.empty() ? std::string("<content>") : file;
        if (!where.empty()) s += ": " + where;
        return s + ": " + what;
    }
    std::string file_;
    std::string where_;
};

}  // namespace lf
