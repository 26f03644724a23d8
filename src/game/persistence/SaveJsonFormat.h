#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/persistence/SaveData.h"

namespace lf {

// The save record as compact JSON, keys in field order. Reading leaves absent
// keys at their construction value and ignores keys that name no field; a
// value of the wrong kind is a SaveFormatError naming the key.
class SaveJsonFormat {
public:
    using Json = nlohmann::ordered_json;

    // Throws SaveFormatError for text that is not UTF-8 (a name set by code).
    static std::string Write(const SaveData& save);
    static SaveData Read(std::string_view text);

private:
    static void AppendString(std::string& out, const std::string& value);
    static void AppendKey(std::string& out, std::string_view key);
    static void ReadString(const Json& object, const char* key, std::string& out, const std::string& where);
    static void ReadInt(const Json& object, const char* key, int& out, const std::string& where);
    static void ReadBool(const Json& object, const char* key, bool& out, const std::string& where);
    static SaveParameter ReadParameter(const Json& object, const std::string& where);
    static void ReadParameters(const Json& object, SaveData& save);
};

}  // namespace lf
