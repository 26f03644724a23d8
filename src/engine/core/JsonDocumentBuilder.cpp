/*
 * Turns the parser's stream of events into one ordered JSON document, with an explicit stack of
 * open containers in place of recursion. Scalars go through Put and containers through Open and
 * Close, and each value lands in the innermost open array or under the last key of the innermost
 * open object. The first fault, from the depth limit or the parser, fixes a reason and a path read
 * off that stack, and the false it returns ends the parse. Take moves the document out, so it
 * belongs after a check of failed().
 */
#include "engine/core/JsonDocumentBuilder.h"

#include <limits>

namespace lf {

namespace {

constexpr std::size_t kMaxKeyShown = 64;

// A key as a JSON pointer token ("~" and "/" escaped), cut short when long.
void AppendToken(std::string& out, const std::string& key) {
    out += '/';
    // The limit counts bytes of the key before escaping. Escaping goes byte by byte, so "a/b~"
    // becomes "/a~1b~0".
    const std::size_t n = std::min(key.size(), kMaxKeyShown);
    for (std::size_t i = 0; i < n; ++i) {
        if (key[i] == '~') {
            out += "~0";
        } else if (key[i] == '/') {
            out += "~1";
        } else {
            out += key[i];
        }
    }
    if (key.size() > n) out += "...";
}

// Judged by the spelling, not the value: "1000" is an integer, while "1e3" and "2.0" are not.
bool IsIntegerLiteral(const std::string& text) { return text.find_first_of(".eE") == std::string::npos; }

// The library's messages start with a "[json.exception.<kind>.<id>] " tag.
std::string WithoutTag(const char* what) {
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

bool JsonDocumentBuilder::Fail(std::string reason) {
    // The first fault stays; a later one must not replace its reason or path.
    if (failed()) return false;
    reason_ = std::move(reason);
    where_ = CurrentPath();
    return false;
}

// For a fault at the x in "[1,[2,x" both frames have counted one finished element, which gives
// "/1/1".
std::string JsonDocumentBuilder::CurrentPath() const {
    std::string path;
    for (const Frame& f : frames_) {
        if (f.container->is_array()) {
            path += '/' + std::to_string(f.count);
        } else {
            AppendToken(path, f.key);
        }
    }
    return path;
}

// With no container open, the value is the whole document. A repeated key in an object overwrites
// the earlier value, so the last one wins.
bool JsonDocumentBuilder::Put(Json value) {
    if (frames_.empty()) {
        root_ = std::move(value);
        return true;
    }
    Frame& f = frames_.back();
    if (f.container->is_array()) {
        f.container->push_back(std::move(value));
        ++f.count;
    } else {
        (*f.container)[f.key] = std::move(value);
    }
    return true;
}

bool JsonDocumentBuilder::Open(Json value) {
    // With a limit of 2, "[[" is accepted and a third "[" fails before it is stored.
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
        return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels of arrays and objects");
    }
    // The new frame keeps a raw pointer into the tree. It stays valid because the parent receives
    // no further value until this child closes, so the parent's storage does not move meanwhile.
    Json* container = nullptr;
    if (frames_.empty()) {
        root_ = std::move(value);
        container = &root_;
    } else if (Frame& f = frames_.back(); f.container->is_array()) {
        f.container->push_back(std::move(value));
        container = &f.container->back();
    } else {
        Json& slot = (*f.container)[f.key];
        slot = std::move(value);
        container = &slot;
    }
    // The parent's count moves on when the child closes, so a fault inside
    // the child still names the child's index.
    frames_.push_back({container, 0, {}});
    return true;
}

bool JsonDocumentBuilder::Close() {
    frames_.pop_back();
    if (!frames_.empty() && frames_.back().container->is_array()) ++frames_.back().count;
    return true;
}

bool JsonDocumentBuilder::null() { return Put(nullptr); }
bool JsonDocumentBuilder::boolean(bool value) { return Put(value); }
bool JsonDocumentBuilder::number_integer(Json::number_integer_t value) { return Put(value); }
bool JsonDocumentBuilder::number_unsigned(Json::number_unsigned_t value) { return Put(value); }

bool JsonDocumentBuilder::number_float(Json::number_float_t value, const Json::string_t& text) {
    if (!IsIntegerLiteral(text)) return Put(value);
    // An integer too long for 64 bits: the parser falls back to a double;
    // it stays an integer here, at the nearest end of the 64-bit range.
    if (!text.empty() && text[0] == '-') return Put(std::numeric_limits<Json::number_integer_t>::min());
    return Put(std::numeric_limits<Json::number_unsigned_t>::max());
}

bool JsonDocumentBuilder::string(Json::string_t& value) { return Put(std::move(value)); }
bool JsonDocumentBuilder::binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
bool JsonDocumentBuilder::start_object(std::size_t) { return Open(Json::object()); }

bool JsonDocumentBuilder::key(Json::string_t& name) {
    frames_.back().key = std::move(name);
    return true;
}

bool JsonDocumentBuilder::end_object() { return Close(); }
bool JsonDocumentBuilder::start_array(std::size_t) { return Open(Json::array()); }
bool JsonDocumentBuilder::end_array() { return Close(); }

bool JsonDocumentBuilder::parse_error(std::size_t, const std::string&, const Json::exception& error) {
    return Fail(WithoutTag(error.what()));
}

}  // namespace lf
