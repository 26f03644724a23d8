/*
 * Splits a description text into statements and gives readers checked access to their words. The
 * constructor strips comments and keeps only lines that hold a word, so words[0], the keyword, is
 * there for each stored line. Expect, Number and WholeNumber rely on that. Their faults go through
 * Fail, which throws, so code after a failed check does not run.
 */
#include "tools/level/DescriptionLines.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"

namespace lf::tools {

DescriptionLines::DescriptionLines(std::string file, const std::string& text) : file_(std::move(file)) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are dropped, so messages give the line number in the file.
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        DescriptionLine line{number, {}};
        for (std::string w; words >> w;) line.words.push_back(w);
        if (!line.words.empty()) lines_.push_back(std::move(line));
    }
}

DescriptionLines DescriptionLines::FromFile(const std::string& path, const std::string& shownName) {
    // Binary mode may leave a carriage return at a line's end; splitting at whitespace drops it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return DescriptionLines(shownName, ss.str());
}

void DescriptionLines::Fail(const DescriptionLine& line, const std::string& what) const {
    throw ContentError(file_, "line " + std::to_string(line.number), what);
}

void DescriptionLines::Expect(const DescriptionLine& line, size_t min, size_t max) const {
    // The keyword is not counted: 'via 2 5' has three words and two values.
    const size_t n = line.words.size() - 1;
    if (n >= min && n <= max) return;
    const std::string range = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    Fail(line, "'" + line.words[0] + "' takes " + range + " values, got " + std::to_string(n));
}

float DescriptionLines::Number(const DescriptionLine& line, size_t index) const {
    if (index >= line.words.size()) Fail(line, "'" + line.words[0] + "' misses a number");
    const std::string& w = line.words[index];
    size_t used = 0;
    float value = 0;
    try {
        value = std::stof(w, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole word must be used up: '3m' stops after one character of two and fails, and so does
    // 'inf', which parses but is not finite.
    if (used != w.size() || !std::isfinite(value)) Fail(line, "'" + w + "' is not a number");
    return value;
}

int DescriptionLines::WholeNumber(const DescriptionLine& line, size_t index) const {
    const float value = Number(line, index);
    // Accepts '3.0' as 3. The size limit keeps the cast within the range of int.
    if (value != std::floor(value) || std::abs(value) > 1e9f) {
        Fail(line, "'" + line.words[index] + "' is not a whole number");
    }
    return static_cast<int>(value);
}

}  // namespace lf::tools
