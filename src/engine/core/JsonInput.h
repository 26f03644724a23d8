#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/JsonInputError.h"

namespace lf {

// The one way JSON from outside the program (content files, the save record,
// settings) becomes a document. It bounds what a hostile file can cost:
// nesting deeper than the limit is refused before it can exhaust the stack
// of any reader that walks the document, files beyond the size limit and
// anything but regular files are not read, and every fault of the parser
// (syntax, a number beyond the range of a double such as 1e400) comes back as
// an error naming the JSON path where it was found. Integer literals beyond
// 64 bits become the largest (or smallest) 64-bit integer rather than a
// floating-point number, so the reader of an integer field sees an integer
// out of its range.
class JsonInput {
public:
    using Json = nlohmann::ordered_json;
    struct Limits {
        size_t maxBytes;
        int maxDepth;  // arrays and objects open at once
    };
    static constexpr Limits kContent{size_t{16} << 20, 256};
    static constexpr Limits kSave{size_t{1} << 20, 256};

    // Throws JsonInputError.
    static Json Parse(std::string_view text, const Limits& limits = kContent);
    // A content file by its place on disk, named in errors by its content
    // path. Throws ContentError naming the file and the JSON path.
    static Json ReadContent(const std::filesystem::path& file, const std::string& shownName,
                            const Limits& limits = kContent);
    // Content text already in memory. Throws ContentError.
    static Json ParseContent(std::string_view text, const std::string& shownName, const Limits& limits = kContent);
};

}  // namespace lf
