/*
 * Compares the icon folder with the icon list and collects faults as text instead of stopping at
 * the first. Run goes over the listed icons, checking each picture and then its recorded digest
 * against one computed now, and afterwards looks through the folder for PNG files that the list
 * does not know.
 */
#include "tools/icons/IconCheck.h"

#include <exception>

#include "engine/render/gl/PngFile.h"
#include "tools/icons/IconSources.h"

namespace lf::tools {

namespace {

std::string Shown(const std::string& file) { return std::string(IconList::kFolder) + "/" + file; }

// Adds at most one fault per picture, since each test relies on the one before: the file exists,
// it can be read, its size is right.
void CheckPicture(const IconEntry& entry, const IconList& list, const std::filesystem::path& folder,
                  std::vector<std::string>& faults) {
    const std::filesystem::path file = folder / entry.file;
    if (!std::filesystem::exists(file)) {
        faults.push_back(Shown(entry.file) + ": missing; draw it with lashfall-icons");
        return;
    }
    PixelImage image;
    try {
        image = PngFile::Read(file);
    } catch (const std::exception& e) {
        // A damaged picture becomes a fault line, so the remaining icons are still checked.
        faults.push_back(Shown(entry.file) + ": " + e.what());
        return;
    }
    if (image.width() != list.size || image.height() != list.size) {
        faults.push_back(Shown(entry.file) + ": " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                         ", expected " + std::to_string(list.size) + "x" + std::to_string(list.size));
        return;
    }
    const int last = list.size - 1;
    // Only the four corner pixels are sampled, and each must have an alpha of exactly zero.
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        if (image.At(x, y).a > 0) {
            faults.push_back(Shown(entry.file) + ": the background is not see-through");
            return;
        }
    }
}

}  // namespace

std::vector<std::string> IconCheck::Run(const IconList& list, const std::filesystem::path& contentRoot) {
    std::vector<std::string> faults;
    const std::filesystem::path folder = contentRoot / IconList::kFolder;
    const auto digests = IconSources::Read(contentRoot);
    for (const IconEntry& entry : list.icons) {
        CheckPicture(entry, list, folder, faults);
        auto it = digests.find(entry.file);
        // An icon with no recorded digest counts as out of date. This test runs whatever
        // CheckPicture found, so one icon can give two lines.
        if (it == digests.end() || it->second != IconSources::Digest(entry, list, contentRoot))
            faults.push_back(Shown(entry.file) + ": out of date with its models; redraw it with lashfall-icons");
    }
    // Looks at the folder itself, not at folders inside it, and throws if the folder does not
    // exist.
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (item.path().extension() == ".png" && !list.Find(name))
            faults.push_back(Shown(name) + ": no entry of " + IconList::kFile + " draws it");
    }
    return faults;
}

}  // namespace lf::tools
