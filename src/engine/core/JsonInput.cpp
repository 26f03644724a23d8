/*
 * Turns text or a file into a document within the given limits. ReadContent reads the file and
 * passes its text to ParseContent, which calls Parse and adds the shown name to its errors.
 */
#include "engine/core/JsonInput.h"

#include "engine/core/ContentError.h"
#include "engine/core/JsonDocumentBuilder.h"
#include "engine/core/RegularFile.h"

namespace lf {

JsonInput::Json JsonInput::Parse(std::string_view text, const Limits& limits) {
    // Checked before parsing, so oversized text costs no parsing work.
    if (text.size() > limits.maxBytes) {
        throw JsonInputError("", "larger than the limit of " + std::to_string(limits.maxBytes) + " bytes");
    }
    JsonDocumentBuilder builder(limits.maxDepth);
    const bool isWhole = Json::sax_parse(text, &builder);
    // The builder's fault comes first because it has a path and a reason; a false result alone
    // says only that parsing stopped.
    if (builder.failed()) throw JsonInputError(builder.where(), builder.reason());
    if (!isWhole) throw JsonInputError("", "not valid JSON");
    return builder.Take();
}

JsonInput::Json JsonInput::ParseContent(std::string_view text, const std::string& shownName, const Limits& limits) {
    try {
        return Parse(text, limits);
    } catch (const JsonInputError& e) {
        throw ContentError(shownName, e.where(), e.reason());
    }
}

JsonInput::Json JsonInput::ReadContent(const std::filesystem::path& file, const std::string& shownName,
                                       const Limits& limits) {
    std::string text;
    try {
        text = RegularFile::Read(file, limits.maxBytes);
    } catch (const FileError& e) {
        throw ContentError(shownName, "", e.what());
    }
    return ParseContent(text, shownName, limits);
}

}  // namespace lf
