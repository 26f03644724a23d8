/*
 * Parses the options, picks the descriptions to handle and runs one loop that either compares or
 * writes. The exit code is 0 on success and 1 for stale templates or a content error, so a build
 * script can rely on it.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/ContentError.h"
#include "tools/level/LevelGenerator.h"

// lashfall-level: builds level templates from their descriptions
// (docs/levels.md). With --check it writes nothing and fails, naming each
// template, when one is out of date.
int main(int argc, char** argv) {
    CLI::App app{"Builds level templates from .level descriptions"};
    std::string content = "content";
    std::vector<std::string> files;
    bool isCheck = false;
    app.add_option("--content-dir", content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_flag("--check", isCheck, "Write nothing; fail when a template differs from its description");
    app.add_option("descriptions", files, "Description files as content paths (default: every .level file)");
    // This macro returns from main itself on a bad option or a help request.
    CLI11_PARSE(app, argc, argv);

    lf::tools::LevelGenerator generator(content);
    if (files.empty()) files = generator.FindDescriptions();
    int stale = 0;
    try {
        for (const std::string& f : files) {
            const std::string out = lf::tools::LevelGenerator::TemplatePath(f);
            if (isCheck && !generator.isUpToDate(f)) {
                std::cerr << out << ": out of date with " << f << "; run lashfall-level\n";
                // Stale templates are counted and the loop goes on, so one run names them all. A
                // ContentError ends the run at once, and templates written before it stay.
                ++stale;
            }
            // Write returns false for an unchanged template, so only real changes are printed.
            if (!isCheck && generator.Write(f)) std::cout << "wrote " << out << "\n";
        }
    } catch (const lf::ContentError& e) {
        std::cerr << "lashfall-level: " << e.what() << "\n";
        return 1;
    }
    if (stale > 0) return 1;
    std::cout << files.size() << " level descriptions" << (isCheck ? " up to date" : " built") << "\n";
    return 0;
}
