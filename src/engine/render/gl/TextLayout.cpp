/*
 * Breaks styled text into lines and gives each shown character a pen position in a box.
 * LineBreaker walks the text once and records index ranges with their widths; Layout then stacks
 * and aligns those ranges. Both take advances from the same metrics at the same pixel size, and
 * they must agree, or the aligned lines would not match their measured widths.
 */
#include "engine/render/gl/TextLayout.h"

#include "engine/render/gl/GlyphMetrics.h"

namespace lf {

namespace {

struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last character shown
    float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Holds references to its inputs and gives its lines away at the end, so an instance is good for
// one Break() while those inputs are alive.
class LineBreaker {
public:
    LineBreaker(const std::vector<RichText::Char>& text, const TextLayout::Settings& s, GlyphMetrics& m)
        : text_(text), settings_(s), metrics_(m) {}

    std::vector<Line> Break() {
        size_t i = 0;
        while (i < text_.size()) i = NextLine(i);
        // Empty text still yields one empty line, and a final newline opens another: "a\n" gives
        // the ranges 0..1 and 2..2. Layout counts on at least one line when it subtracts 1 from
        // the count.
        if (lines_.empty() || (!text_.empty() && text_.back().codePoint == U'\n')) lines_.push_back({i, i, 0});
        return std::move(lines_);
    }

private:
    float Advance(size_t i) const { return metrics_.Advance(text_[i].codePoint, settings_.pixelSize); }
    bool IsWrapping() const { return settings_.isWrap && settings_.width > 0; }

    // Length of the unbreakable piece starting at i: a word, or one CJK character.
    size_t PieceEnd(size_t i) const {
        // The start must be neither a space nor a newline; otherwise the piece would be empty and
        // NextLine would not advance.
        if (TextLayout::IsBreakAnywhere(text_[i].codePoint)) return i + 1;
        size_t j = i;
        while (j < text_.size()) {
            const char32_t c = text_[j].codePoint;
            if (c == U'\n' || IsSpace(c) || TextLayout::IsBreakAnywhere(c)) break;
            ++j;
        }
        return j;
    }

    float Width(size_t begin, size_t end) const {
        float w = 0;
        for (size_t k = begin; k < end; ++k) w += Advance(k);
        return w;
    }

    // Returns where the next line starts.
    size_t NextLine(size_t start) {
        Line line{start, start, 0};
        float x = 0;
        size_t i = start;
        while (i < text_.size()) {
            const char32_t c = text_[i].codePoint;
            if (c == U'\n') {
                Close(line);
                return i + 1;
            }
            if (IsSpace(c)) {
                // Spaces widen x but leave line.end and line.width alone. They count once another
                // piece follows, so trailing spaces do not disturb alignment.
                x += Advance(i);
                ++i;
                continue;
            }
            const size_t pieceEnd = PieceEnd(i);
            const float pieceWidth = Width(i, pieceEnd);
            // With width 100, words of 60 and a space of 5, the second word would reach 125, so
            // the line closes at 60. A line without a piece never breaks here, which prevents an
            // endless run of empty lines.
            if (IsWrapping() && x + pieceWidth > settings_.width && line.end > line.begin) {
                Close(line);
                return SkipSpaces(i);
            }
            if (IsWrapping() && pieceWidth > settings_.width) return SplitLongPiece(line, x, i, pieceEnd);
            x += pieceWidth;
            i = pieceEnd;
            line.end = i;
            line.width = x;
        }
        Close(line);
        return i;
    }

    // A word wider than the whole box breaks between characters.
    size_t SplitLongPiece(Line& line, float x, size_t i, size_t pieceEnd) {
        while (i < pieceEnd) {
            const float a = Advance(i);
            // The first character is taken even if it is too wide, so progress is certain. In a
            // box of 30, characters of 12 go two to a line, since a third would reach 36.
            if (x + a > settings_.width && line.end > line.begin) break;
            x += a;
            ++i;
            line.end = i;
            line.width = x;
        }
        Close(line);
        return i;
    }

    size_t SkipSpaces(size_t i) const {
        while (i < text_.size() && IsSpace(text_[i].codePoint)) ++i;
        return i;
    }

    void Close(const Line& line) { lines_.push_back(line); }

    const std::vector<RichText::Char>& text_;
    const TextLayout::Settings& settings_;
    GlyphMetrics& metrics_;
    std::vector<Line> lines_;
};

// The modes rely on the order of the alignment enums: 0 start, 1 middle, 2 end. Negative free
// space makes the text stick out, on both sides when centred.
float AlignOffset(float free, int mode) {
    if (mode == 1) return free * 0.5f;
    if (mode == 2) return free;
    return 0;
}

}  // namespace

bool TextLayout::IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

TextLayout::Result TextLayout::Layout(const std::vector<RichText::Char>& text, const Settings& settings,
                                      GlyphMetrics& metrics) {
    Result result;
    const std::vector<Line> lines = LineBreaker(text, settings, metrics).Break();
    const GlyphMetrics::Line lm = metrics.LineAt(settings.pixelSize);
    const float step = lm.lineHeight * settings.lineSpacing;
    // Lines are one step apart by baseline, so three lines with ascender 12, descender 4 and step
    // 20 are 16 + 40 = 56 high.
    result.blockHeight = lm.ascender + lm.descender + step * static_cast<float>(lines.size() - 1);
    const float top = AlignOffset(settings.height - result.blockHeight, static_cast<int>(settings.alignV));
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        result.lineWidths.push_back(line.width);
        float x = AlignOffset(settings.width - line.width, static_cast<int>(settings.alignH));
        const float baseline = top + lm.ascender + step * static_cast<float>(n);
        for (size_t i = line.begin; i < line.end; ++i) {
            result.glyphs.push_back({text[i].codePoint, Vec2(x, baseline), text[i].colour});
            x += metrics.Advance(text[i].codePoint, settings.pixelSize);
        }
    }
    return result;
}

}  // namespace lf
