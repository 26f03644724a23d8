#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

// Reads the fields of one JSON object of a collection's content file, each
// fault a ContentError naming the file and the field's place
// ("groups[1].items[0].weapon").
class ContentObjectReader {
public:
    using Json = nlohmann::ordered_json;

    ContentObjectReader(const Json& json, std::string file, std::string where);

    void OnlyKeys(std::initializer_list<const char*> keys) const;
    const Json* Find(const char* key, bool isRequired) const;
    int Int(const char* key, int min, int fallback, bool isRequired = false) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, bool isRequired) const;
    // A required array holding at least one element.
    const Json& Array(const char* key) const;
    std::string Where(const std::string& key) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

    static std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

private:
    const Json& json_;
    std::string file_;
    std::string where_;
};

}  // namespace lf
