/*
 * Reads a whole regular file into a string and throws FileError for other kinds of file, for sizes
 * over the limit and for failed calls. Read checks the path, opens it and hands the descriptor to
 * ReadOpen, which checks the open file and reads to its end. ReadOpen does not close the
 * descriptor; that stays with its caller.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lf {

namespace {

// Call this right after the failure, since a later call may overwrite errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string TooLargeText(size_t maxBytes) {
    return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Closes the descriptor on every way out, including a throw from ReadOpen. A copy would close it
// twice, so copying is deleted.
class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { ::close(fd_); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int fd_;
};

}  // namespace

void RegularFile::CheckKind(const std::filesystem::path& file, unsigned mode, long long size, size_t maxBytes) {
    if (S_ISDIR(mode)) throw FileError(file, "is a directory, not a file");
    if (!S_ISREG(mode)) {
        throw FileError(file, "is not a regular file (a FIFO, device or socket); not read", FileError::Kind::NotRegular);
    }
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
        throw FileError(file, TooLargeText(maxBytes) + " (" + std::to_string(size) + " bytes)",
                        FileError::Kind::TooLarge);
    }
}

std::string RegularFile::ReadOpen(int fd, const std::filesystem::path& file, size_t maxBytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw FileError(file, ErrnoText("cannot inspect"));
    // Checked again on what was opened: the path may have changed since.
    CheckKind(file, st.st_mode, static_cast<long long>(st.st_size), maxBytes);
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    for (;;) {
        // Only a read of 0 bytes proves the end, so a full buffer grows first: a 100-byte file
        // fills 100, grows to 4196, reads 0 and is trimmed back to 100.
        if (filled == text.size()) {
            // The file may have grown; read on in steps, but never past the limit.
            if (filled > maxBytes) throw FileError(file, TooLargeText(maxBytes), FileError::Kind::TooLarge);
            text.resize(filled + 4096);
        }
        const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        // A signal interrupted the read before any data came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError(file, ErrnoText("read failed"));
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    // The last step may have run past the limit: with a limit of 100, a file grown to 150 bytes
    // ends up here.
    if (filled > maxBytes) throw FileError(file, TooLargeText(maxBytes), FileError::Kind::TooLarge);
    text.resize(filled);
    return text;
}

std::string RegularFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw FileError(file, ErrnoText("cannot open for reading"));
    CheckKind(file, st.st_mode, static_cast<long long>(st.st_size), maxBytes);
    // Non-blocking so that a FIFO swapped in after the check cannot hang the
    // open; the kind is checked again on the open file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FileError(file, ErrnoText("cannot open for reading"));
    FdCloser closer(fd);
    return ReadOpen(fd, file, maxBytes);
}

}  // namespace lf
