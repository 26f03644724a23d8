#pragma once
#include <stdexcept>
#include <string>

namespace lf {

// Save text that cannot be deciphered, decoded or read as a record.
class SaveFormatError : public std::runtime_error {
public:
    explicit SaveFormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lf
