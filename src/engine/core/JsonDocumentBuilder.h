#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lf {

// The parser's event handler behind JsonInput: builds the document without
// recursion, stops at the first container nested deeper than the limit, and
// keeps the JSON path of the value being read so that a fault can name it.
class JsonDocumentBuilder {
public:
    using Json = nlohmann::ordered_json;
    explicit JsonDocumentBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    // The parser's callbacks; each returns false to stop.
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& error);

    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }
    // The path of the value being read when the fault came.
    const std::string& where() const { return where_; }
    Json Take() { return std::move(root_); }

private:
    struct Frame {
        Json* container;
        std::size_t count;  // elements so far (arrays)
        std::string key;    // the key of the value being read (objects)
    };
    bool Put(Json value);
    bool Open(Json value);
    bool Close();
    bool Fail(std::string reason);
    std::string CurrentPath() const;

    int maxDepth_;
    Json root_;
    std::vector<Frame> frames_;
    std::string reason_;
    std::string where_;
};

}  // namespace lf
