#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lf {

// Reads the optional fields of a service's settings file, each checked for
// its kind and range; every fault is a ContentError naming the file and the
// field. Fields the file leaves out keep the value they had.
class SettingsReader {
public:
    using Json = nlohmann::ordered_json;
    // Throws when `json` is not an object or holds a key not in `known`.
    SettingsReader(const Json& json, std::string path, std::initializer_list<std::string_view> known);

    void Read(const char* key, std::string& value) const;
    void Read(const char* key, bool& value) const;
    void Read(const char* key, int& value, int min, int max) const;
    void Read(const char* key, float& value, float min, float max) const;
    void Read(const char* key, double& value, double min, double max) const;
    const Json* Find(const char* key) const;
    const std::string& path() const { return path_; }

private:
    const Json& json_;
    std::string path_;
};

}  // namespace lf
