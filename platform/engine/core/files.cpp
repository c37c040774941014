/*
 * Writes files by way of a temporary neighbour and a rename, cleans up what interrupted writes
 * left, and checks names and files that come from outside. The writer's process id is part of the
 * temporary name, which lets the cleanup tell a dead process's leftovers from a write still going
 * on. One lock covers both writing and cleanup within the process. Problems come back as text, in
 * the result or through an optional `why` that is set only on failure.
 */
#include "engine/core/files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// Writes of this process take turns, so its one temporary name per target is never shared.
std::mutex& writeLock() {
    static std::mutex lock;
    return lock;
}

std::string temporaryName(const std::filesystem::path& target, long pid) {
    return "." + target.filename().string() + "." + std::to_string(pid) + ".tmp";
}

// The writer's process id in a temporary name of target, or -1 when the name is none of its.
long temporaryOwner(const std::string& name, const std::string& targetName) {
    // For target "save.json", ".save.json.1234.tmp" gives 1234, while ".save.json.old.1234.tmp"
    // leaves "old.1234", which is not all digits, and so belongs to another target. The length
    // test ensures at least one character between prefix and suffix.
    const std::string prefix = "." + targetName + ".", suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits at most keep the number within a 32-bit process id, so neither stol nor the
    // later cast can overflow.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// errno as a phrase to follow "cannot read FILE: ".
std::string reasonOf(int error) {
    if (error == ENOENT) return "no such file";
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

bool running(long pid) {
    // Signal 0 delivers nothing and only tests for the process. A failure such as EPERM still
    // means that it exists; only ESRCH says it is gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}
} // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    // The same directory means the same file system in the ordinary case, which rename needs: it
    // cannot move a file across file systems.
    return target.parent_path() / temporaryName(target, static_cast<long>(::getpid()));
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    const std::lock_guard<std::mutex> turn(writeLock());
    const std::filesystem::path temp = temporaryPathFor(target);
    const auto fail = [&](const char* step) {
        // The message is built before the unlink, which could overwrite errno.
        std::string why = std::string(step) + " " + temp.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return why;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write");
        }
        // write may take fewer bytes than asked: if 4 of 10 go out, the next turn offers the other
        // 6.
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the target's name on content that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    // Some file systems report a delayed write error only at close, so the target is not replaced
    // until this succeeds.
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot rename");
    // Sync the directory so the rename itself survives a power cut.
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    // Failing to open or sync the directory is not reported, as the new content is already in
    // place under the target's name.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Runs with the write lock still held, and the mutex is not recursive: a handler must not call
    // writeFileAtomically or removeStaleTemporary.
    fileWritten()(target);
    return {};
}

Hook<const std::filesystem::path&>& fileWritten() {
    static Hook<const std::filesystem::path&> hook;
    return hook;
}

std::string outputFileProblem(const std::filesystem::path& path) {
    if (path.empty()) return "the file name is empty";
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and report the file behind it.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return "it is a link, which would be replaced by a plain file";
        if (S_ISDIR(info.st_mode)) return "it is a folder";
        if (!S_ISREG(info.st_mode))
            return "it is not a regular file (a device or a FIFO), which would be replaced";
    } else if (errno != ENOENT) {
        return reasonOf(errno);
    }
    // A missing parent folder also gives ENOENT above, and is caught here when the probe cannot be
    // created. The target itself is not opened.
    const std::filesystem::path probe = temporaryPathFor(path);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return reasonOf(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

bool removeStaleTemporary(const std::filesystem::path& target) {
    // With the lock held no write of this process is under way, so a temporary file bearing its
    // own id must be a leftover.
    const std::lock_guard<std::mutex> turn(writeLock());
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    const std::string targetName = target.filename().string();
    const long self = static_cast<long>(::getpid());
    std::error_code ec;
    bool removed = std::filesystem::remove(dir / ("." + targetName + ".tmp"), ec);
    // The iterator resets ec, so a failed removal above does not stop the scan; a folder that
    // cannot be read simply ends it.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const long owner = temporaryOwner(it->path().filename().string(), targetName);
        if (owner < 0 || (owner != self && running(owner))) continue;
        std::error_code ignored;
        // The removal stands first, since `removed ||` would skip it after the first success. Its
        // separate error code lets the loop go on after a failure.
        removed = std::filesystem::remove(it->path(), ignored) || removed;
    }
    return removed;
}

std::optional<std::filesystem::path> pathInsideFolder(const std::string& name) {
    // Normalizing moves any ".." that is left to the front, so testing the first element is
    // enough: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused. Links
    // are not looked at here.
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (name.empty() || relative.is_absolute() || relative.has_root_name() ||
        (!relative.empty() && *relative.begin() == ".."))
        return std::nullopt;
    return relative;
}

std::optional<std::filesystem::path> fileInsideFolder(const std::filesystem::path& folder,
                                                      const std::string& name, std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<std::filesystem::path> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const std::optional<std::filesystem::path> inside = pathInsideFolder(name);
    if (!inside) return fail("it must be a relative path that stays inside the folder");
    std::error_code ec;
    // weakly_canonical resolves the part that exists and normalizes the rest, so a missing file
    // still yields a path and is not an error here.
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return fail(ec.message());
    std::filesystem::path real = std::filesystem::weakly_canonical(folder / *inside, ec);
    if (ec) return fail(ec.message());
    // Both paths are resolved by now: if "pics" in /data links to /other, "pics/a.png" becomes
    // /other/a.png, which is "../other/a.png" from /data and is refused.
    const std::filesystem::path relative = real.lexically_relative(realFolder);
    if (relative.empty() || *relative.begin() == "..")
        return fail("it leads out of the folder through a link, to " + real.string());
    return real;
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once and its type can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(reasonOf(errno));
    // Closes the descriptor on every return below; it is made only after the open succeeded, so it
    // never holds -1.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the type checked is that of the very file
    // read below.
    if (::fstat(fd, &info) != 0) return fail(reasonOf(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    std::string content;
    // The size is only a hint for memory. Reading goes on until read returns 0, so a file that
    // grows or reports size 0 is still read to its end.
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(reasonOf(errno));
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

} // namespace engine
