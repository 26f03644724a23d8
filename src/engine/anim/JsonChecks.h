#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lf {

// Reading a content file of a fixed shape: every refusal is a ContentError
// naming the file and the JSON path of the value.
class JsonChecks {
public:
    using Json = nlohmann::ordered_json;
    explicit JsonChecks(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& pointer, const std::string& what) const;

    void RequireObject(const Json& j, const std::string& pointer) const;
    void RequireArray(const Json& j, const std::string& pointer) const;
    // Refuses keys outside `allowed`: a misspelt key would otherwise be ignored.
    void OnlyKeys(const Json& object, const std::string& pointer, std::initializer_list<std::string_view> allowed) const;
    // Present keys are checked; absent ones give the fallback, or fail when required.
    const Json* Find(const Json& object, std::string_view key) const;
    std::string String(const Json& object, const std::string& pointer, std::string_view key) const;
    std::string String(const Json& object, const std::string& pointer, std::string_view key,
                       const std::string& fallback) const;
    float Number(const Json& object, const std::string& pointer, std::string_view key, float fallback) const;
    float Number(const Json& object, const std::string& pointer, std::string_view key) const;
    int Integer(const Json& object, const std::string& pointer, std::string_view key, int fallback) const;
    bool Bool(const Json& object, const std::string& pointer, std::string_view key, bool fallback) const;

    static std::string Child(const std::string& pointer, std::string_view key) {
        return pointer + "/" + std::string(key);
    }
    static std::string Child(const std::string& pointer, size_t index) {
        return pointer + "/" + std::to_string(index);
    }

private:
    std::string file_;
};

}  // namespace lf
