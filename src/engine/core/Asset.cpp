/*
 * Finds the content folder, turns content paths into files under it and picks the loader for an
 * asset that is not cached yet. Loaders and cached assets sit in tables keyed by type as well as
 * path or extension, so one path can serve several types. The root must be set before the first
 * load that depends on it.
 */
#include "engine/core/Asset.h"

#include <cstdlib>

namespace lf {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
}  // namespace

void Assets::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& Assets::ContentRoot() { return Root(); }

std::filesystem::path Assets::FindContentRoot(const std::filesystem::path& executable,
                                             const std::filesystem::path& sourceTreeContent) {
    if (const char* env = std::getenv("LASHFALL_CONTENT_DIR"); env && *env) return env;
    // Never the working directory: a "content" folder wherever the game is
    // started from would replace the game's own.
    std::error_code ec;
    const std::filesystem::path beside = executable.parent_path() / "content";
    if (!executable.empty() && std::filesystem::is_directory(beside, ec)) return beside;
    if (!sourceTreeContent.empty() && std::filesystem::is_directory(sourceTreeContent, ec)) return sourceTreeContent;
    // Nothing was found, so this folder need not exist.
    return beside;
}

std::map<std::pair<std::type_index, std::string>, Assets::ErasedLoader>& Assets::Loaders() {
    // Built on the first call, so loaders can be registered even from another file's static
    // initialisers.
    static std::map<std::pair<std::type_index, std::string>, ErasedLoader> loaders;
    return loaders;
}

std::string Assets::FilePart(const std::string& path) { return path.substr(0, path.find('#')); }

std::string Assets::NamePart(const std::string& path) {
    const size_t hash = path.find('#');
    return hash == std::string::npos ? std::string() : path.substr(hash + 1);
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Assets::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

std::shared_ptr<void> Assets::LoadUncached(std::type_index type, const std::string& path) {
    auto& loaders = Loaders();
    const std::filesystem::path filePart = FilePart(path);
    // "models/enemy.gltf#Body" looks for a ".gltf" loader of this type first, then for the type's
    // loader without an extension.
    auto it = loaders.find({type, filePart.extension().string()});
    if (it == loaders.end()) it = loaders.find({type, ""});
    if (it == loaders.end()) throw ContentError(path, "", std::string("no loader for assets of this kind"));
    // Only loaders that know parts see a '#'; for the rest it is part of the name.
    const bool isPartLoader = it->first.second != "";
    // The loader also gets the full path, from which it can read the part's name.
    return it->second(FileOf(isPartLoader ? filePart.string() : path), path);
}

std::filesystem::path Assets::FileOf(const std::string& path) {
    // Refuses two dots in a row anywhere, even inside a file name.
    if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
        // Content paths stay under the content root.
        throw ContentError(path, "", "asset paths are relative to the content folder and may not leave it");
    }
    return Root() / path;
}

}  // namespace lf
