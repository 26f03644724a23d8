#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Log.h"
#include "tools/validate/ContentValidator.h"

// lashfall-validate: loads every content file as the game would and lists
// each fault with its file and field. Exits 1 when there is any.
int main(int argc, char** argv) {
    CLI::App app{"Checks every content file"};
    std::string content = "content";
    app.add_option("--content-dir", content, "Content folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);
    lf::Log::SetQuiet(true);
    lf::tools::ContentValidator validator(content);
    validator.Run();
    for (const std::string& fault : validator.faults()) std::cerr << fault << "\n";
    std::cout << validator.filesChecked() << " files checked, " << validator.faults().size() << " faults\n";
    return validator.faults().empty() ? 0 : 1;
}
