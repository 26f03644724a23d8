#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/ContentError.h"

namespace lf {

// A shared resource from content (a template, a clip, a sound, a material),
// known by its path under the content root.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> value, std::string path) : value_(std::move(value)), path_(std::move(path)) {}
    T* get() const { return value_.get(); }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }
    explicit operator bool() const { return static_cast<bool>(value_); }
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& shared() const { return value_; }

private:
    std::shared_ptr<T> value_;
    std::string path_;
};

// Loads content assets once per path and type. Each engine subsystem registers
// a loader for its asset types; code may also add made assets under a name.
class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, const std::string& path)>;

    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // The installed content: LASHFALL_CONTENT_DIR, else "content" beside the
    // executable, else the build's source tree (`sourceTreeContent`).
    static std::filesystem::path FindContentRoot(const std::filesystem::path& executable,
                                                 const std::filesystem::path& sourceTreeContent = {});

    // The file a content path names; throws ContentError for a path that
    // would leave the content folder.
    static std::filesystem::path FileOf(const std::string& path);

    // With an extension (".gltf"), the loader serves the paths of files with
    // that extension, and parts of them named after a '#'
    // ("models/enemy.gltf#Body"); the file it is handed is the file itself.
    // Without one it serves every other path of its asset kind.
    template <class T>
    static void RegisterLoader(Loader<T> loader, const std::string& extension = "") {
        Loaders()[{std::type_index(typeid(T)), extension}] = [loader](const std::filesystem::path& f,
                                                                     const std::string& p) {
            return std::static_pointer_cast<void>(loader(f, p));
        };
    }
    // The path before a '#' part name, and the part ("" when none).
    static std::string FilePart(const std::string& path);
    static std::string NamePart(const std::string& path);
    template <class T>
    static void Add(const std::string& path, std::shared_ptr<T> value) {
        Cache()[{std::type_index(typeid(T)), path}] = std::move(value);
    }
    // Throws ContentError when the file is missing or its loader refuses it.
    template <class T>
    static Asset<T> Load(const std::string& path) {
        if (path.empty()) return {};
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) {
            return Asset<T>(std::static_pointer_cast<T>(it->second), path);
        }
        auto loaded = std::static_pointer_cast<T>(LoadUncached(std::type_index(typeid(T)), path));
        cache[key] = loaded;
        return Asset<T>(loaded, path);
    }
    static void ClearCache() { Cache().clear(); }

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>;
    static std::map<std::pair<std::type_index, std::string>, ErasedLoader>& Loaders();
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache();
    static std::shared_ptr<void> LoadUncached(std::type_index type, const std::string& path);
};

}  // namespace lf
