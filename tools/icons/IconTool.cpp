/*
 * Runs one of three jobs on a content folder: laying the committed icons into a sheet, checking
 * them, or drawing them. Run sets the content root before the icon list is loaded. A sheet path
 * then wins over the check flag, and drawing is what remains. Check and Draw return the exit code
 * that Run hands back.
 */
#include "tools/icons/IconTool.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Asset.h"
#include "engine/render/gl/PngFile.h"
#include "tools/icons/IconCheck.h"
#include "tools/icons/IconList.h"
#include "tools/icons/IconRenderer.h"
#include "tools/icons/IconSheet.h"
#include "tools/icons/IconSources.h"

namespace lf::tools {

namespace {

int Check(const IconList& list, const std::filesystem::path& root) {
    const auto faults = IconCheck::Run(list, root);
    for (const std::string& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) return 1;
    std::cout << list.icons.size() << " icons up to date\n";
    return 0;
}

int Draw(const IconList& list, const IconTool::Options& o) {
    // Looks up all names before the output folder is touched, so one misspelled name stops the run
    // with nothing written.
    for (const std::string& name : o.only) {
        if (!list.Find(name)) {
            std::cerr << IconList::kFile << ": no icon \"" << name << "\"\n";
            return 1;
        }
    }
    const bool isIntoContent = o.outDir.empty();
    const std::filesystem::path out = isIntoContent ? o.contentRoot / IconList::kFolder : o.outDir;
    std::filesystem::create_directories(out);
    // Starts from the stored records, so drawing only some icons keeps the digests of the others.
    auto digests = IconSources::Read(o.contentRoot);
    IconRenderer renderer;
    for (const IconEntry& entry : list.icons) {
        if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), entry.file) == o.only.end()) continue;
        PngFile::Write(out / entry.file, renderer.Draw(entry, list));
        digests[entry.file] = IconSources::Digest(entry, list, o.contentRoot);
        std::cout << "wrote " << (out / entry.file).string() << "\n";
    }
    // Entries dropped from the list lose their record too.
    for (auto it = digests.begin(); it != digests.end();) it = list.Find(it->first) ? std::next(it) : digests.erase(it);
    // Written once, after the loop: an exception while drawing leaves the stored records as they
    // were.
    if (isIntoContent) IconSources::Write(o.contentRoot, digests);
    return 0;
}

}  // namespace

int IconTool::Run(const Options& options) {
    Assets::SetContentRoot(options.contentRoot);
    const IconList list = IconList::Load(options.contentRoot);
    if (!options.sheet.empty()) {
        IconSheet::Write(list, options.contentRoot, options.sheet);
        std::cout << "wrote " << options.sheet.string() << "\n";
        return 0;
    }
    return options.isCheck ? Check(list, options.contentRoot) : Draw(list, options);
}

}  // namespace lf::tools
