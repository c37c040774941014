#include "engine/core/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    const std::filesystem::path temp = temporaryPathFor(target);
    const auto fail = [&](const char* step) {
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
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot rename");
    // Sync the directory so the rename itself survives a power cut.
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

bool removeStaleTemporary(const std::filesystem::path& target) {
    std::error_code ec;
    return std::filesystem::remove(temporaryPathFor(target), ec);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

} // namespace engine
