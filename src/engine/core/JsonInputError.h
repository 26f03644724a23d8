#pragma once
#include <stdexcept>
#include <string>

namespace lf {

// JSON text that was refused: where (a JSON pointer such as "/objects/0/name",
// empty for the document) and why. Loaders turn it into their own error,
// naming the file.
class JsonInputError : public std::runtime_error {
public:
    JsonInputError(std::string where, std::string reason)
        : std::runtime_error(where.empty() ? reason : where + ": " + reason),
          where_(std::move(where)),
          reason_(std::move(reason)) {}
    const std::string& where() const { return where_; }
    const std::string& reason() const { return reason_; }

private:
    std::string where_;
    std::string reason_;
};

}  // namespace lf
