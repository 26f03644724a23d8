/*
 * Holds the text component's fields and strips its rich-text tags on request. PlainText scans the
 * string once and asks TagLength at each '<' how many characters to skip; what is not a known tag
 * stays in the output.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

namespace lf {

namespace {

bool IsTagName(std::string_view s) {
    static constexpr std::string_view kTags[] = {"color", "b", "i", "size"};
    for (std::string_view t : kTags) {
        if (s == t) return true;
    }
    return false;
}

// The length of a known tag starting at `at` ("<color=#fff>", "</b>"), or 0.
size_t TagLength(const std::string& s, size_t at) {
    const size_t close = s.find('>', at);
    if (close == std::string::npos) return 0;
    std::string_view inner(s.data() + at + 1, close - at - 1);
    // The slash and any "=value" are cut off before the name is compared, so "</color>" and
    // "<color=#fff>" both test as "color".
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const size_t eq = inner.find('=');
    if (eq != std::string_view::npos) inner = inner.substr(0, eq);
    return IsTagName(inner) ? close - at + 1 : 0;
}

}  // namespace

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("text", text);
    v("fontSize", fontSize);
    if (fontSize <= 0) v.Reject("fontSize", "a font size is above 0");
    v("alignment", alignment);
    if (static_cast<int>(alignment) < 0 || static_cast<int>(alignment) > 8) {
        v.Reject("alignment", "expected 0 (upper left) .. 8 (lower right)");
    }
    v("isRichText", isRichText);
    v("lineSpacing", lineSpacing);
}

std::string Text::PlainText() const {
    if (!isRichText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        if (tag == 0) {
            out.push_back(text[i]);
            continue;
        }
        // One less than the tag's length, since the loop's ++i adds the last step: for "<b>Hi", i
        // goes 0, 2, then 3 at 'H'.
        i += tag - 1;
    }
    return out;
}

}  // namespace lf
