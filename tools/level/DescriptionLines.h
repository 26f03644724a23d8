#pragma once
#include <string>
#include <vector>

namespace lf::tools {

// One statement of a description file: its words, split at spaces, with
// the line it came from.
struct DescriptionLine {
    int number = 0;
    std::vector<std::string> words;
};

// The statements of a description text: '#' starts a comment, blank lines
// are skipped, indentation carries no meaning. Readers report faults as a
// ContentError naming the file and "line N".
class DescriptionLines {
public:
    DescriptionLines(std::string file, const std::string& text);
    static DescriptionLines FromFile(const std::string& path, const std::string& shownName);

    const std::vector<DescriptionLine>& lines() const { return lines_; }
    const std::string& file() const { return file_; }

    [[noreturn]] void Fail(const DescriptionLine& line, const std::string& what) const;
    float Number(const DescriptionLine& line, size_t index) const;
    int WholeNumber(const DescriptionLine& line, size_t index) const;
    // Requires between `min` and `max` words after the keyword.
    void Expect(const DescriptionLine& line, size_t min, size_t max) const;

private:
    std::string file_;
    std::vector<DescriptionLine> lines_;
};

}  // namespace lf::tools
