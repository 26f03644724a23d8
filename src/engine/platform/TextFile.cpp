/*
 * Reads, writes, removes and renames whole files through POSIX calls, turning failures into
 * FileError. A write goes through a temporary sibling: WriteTemp fills and flushes it, WriteAtomic
 * renames it over the real name, and SyncDirectory then flushes the directory entry. That order is
 * what keeps the old content intact until the new content is complete.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/RegularFile.h"

namespace lf {

namespace {

// Reads errno, so call it straight after the failing call, before another one can overwrite the
// reason.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool TextFile::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined reads as absent.
    return std::filesystem::exists(file, ec);
}

std::string TextFile::Read(const std::filesystem::path& file, size_t maxBytes) { return RegularFile::Read(file, maxBytes); }

void TextFile::RemoveIfPresent(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) throw FileError(file, ErrnoText("cannot remove"));
}

void TextFile::WriteAll(int fd, std::string_view text, const std::filesystem::path& tmp) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // One write may take only part of the text: if 4096 of 10000 bytes are accepted, data
        // moves on by 4096 and the loop runs again for the remaining 5904.
        ssize_t n = ::write(fd, data, left);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError(tmp, ErrnoText("write failed"));
        data += n;
        left -= static_cast<size_t>(n);
    }
}

void TextFile::WriteTemp(const std::filesystem::path& tmp, std::string_view text) {
    // O_TRUNC discards whatever an interrupted earlier write left under this name.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(tmp, ErrnoText("cannot create"));
    try {
        WriteAll(fd, text, tmp);
        // The data must reach the device before the caller renames; otherwise a crash could leave
        // the new name pointing at incomplete content.
        if (::fsync(fd) != 0) throw FileError(tmp, ErrnoText("flush to disk failed"));
    } catch (const FileError&) {
        ::close(fd);
        throw;
    }
    // Some file systems report a delayed write error only at close, so its result counts as part
    // of the write.
    if (::close(fd) != 0) throw FileError(tmp, ErrnoText("close failed"));
}

void TextFile::WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    try {
        WriteTemp(tmp, text);
        // The temporary file sits in the same directory, hence normally on the same file system,
        // where rename replaces the target in one step.
        if (::rename(tmp.c_str(), file.c_str()) != 0) throw FileError(file, ErrnoText("cannot replace"));
    } catch (const FileError&) {
        ::unlink(tmp.c_str());
        throw;
    }
    SyncDirectory(file.parent_path());
}

void TextFile::SyncDirectory(const std::filesystem::path& dir) {
    // Makes the rename itself durable; a failure here leaves a complete file
    // either way, so it is not an error.
    const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : dir;
    int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void TextFile::CreateDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw FileError(dir, "cannot create directory: " + ec.message());
    if (!std::filesystem::is_directory(dir, ec)) throw FileError(dir, "exists and is not a directory");
}

std::filesystem::path TextFile::FreeName(const std::filesystem::path& target) {
    if (!Exists(target)) return target;
    for (int i = 1;; ++i) {
        std::filesystem::path candidate = target;
        candidate += "." + std::to_string(i);
        if (!Exists(candidate)) return candidate;
    }
}

std::filesystem::path TextFile::MoveAside(const std::filesystem::path& file, const std::filesystem::path& target) {
    const std::filesystem::path name = FreeName(target);
    // A rename cannot cross file systems, so a target on another one ends in this error and the
    // file stays where it was.
    if (::rename(file.c_str(), name.c_str()) != 0) throw FileError(file, ErrnoText("cannot move aside"));
    return name;
}

}  // namespace lf
