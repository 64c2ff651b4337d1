/*
 * Reads whole regular files, writes text completely despite short writes, and checks that a
 * relative name stays under a folder. Failures come back as return values with a reason, not as
 * exceptions of its own. OutputFile opens in its constructor and keeps the reason for a failed
 * open or write, while its Write relies on WriteAll leaving errno untouched.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t limit) {
    // Not blocking, so that opening a pipe does not wait for a writer before it is refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // The reason is built before close runs, so close cannot overwrite the errno it came from.
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        error = std::move(why);
        ::close(fd);
        return std::nullopt;
    };
    struct stat info{};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a folder");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        // The text never exceeds the limit, so the subtraction cannot wrap. With limit 10 and 8
        // bytes held, a read of 3 fails because 3 > 2.
        if (static_cast<std::size_t>(count) > limit - text.size())
            return fail("it is longer than " + std::to_string(limit) + " bytes");
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::error_code error;
    const auto base = std::filesystem::canonical(folder, error);
    if (error) return false;
    const auto parent = std::filesystem::weakly_canonical(base / name.parent_path(), error);
    if (error) return false;
    // For base /data, "a/b.txt" leaves "a" and "b.txt" leaves ".", both inside; "../b.txt" leaves
    // ".." and is refused, as is a linked folder that resolves elsewhere.
    const auto rest = parent.lexically_relative(base);
    return !rest.empty() && *rest.begin() != "..";
}

OutputFile::OutputFile(const std::filesystem::path& file, Mode mode) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    flags |= mode == Mode::Append ? O_APPEND : O_TRUNC;
    if (mode == Mode::ReplaceNotThroughLink) flags |= O_NOFOLLOW;
    fd_ = ::open(file.c_str(), flags, 0644);
    if (fd_ >= 0) return;
    // With O_NOFOLLOW, open reports a link in the last place as ELOOP.
    error_ = errno == ELOOP && mode == Mode::ReplaceNotThroughLink ? "it is a symbolic link" : std::strerror(errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    if (WriteAll(fd_, text)) return true;
    error_ = std::strerror(errno);
    return false;
}

}  // namespace engine
