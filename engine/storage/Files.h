#pragma once
// The game's own files, opened close-on-exec: a program the game starts (the URL opener, and the
// browser after it) inherits none of them.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of a regular file, or nothing with `error` set: a folder, a device or a pipe is
// refused (it might never end), and so is a file longer than `limit` bytes.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes the whole text, going on after short writes; false with errno set.
bool WriteAll(int fd, std::string_view text);

// Whether `name`, taken from `folder`, stays inside it once the links among its existing folders
// are followed (the last part of the name is not looked at).
bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& name);

// A file the game writes.
class OutputFile {
public:
    enum class Mode {
        Append,
        Replace,
        // Replace, but never what a symbolic link in the file's own place points at.
        ReplaceNotThroughLink,
    };

    OutputFile(const std::filesystem::path& file, Mode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Writes all of `text`; false when it cannot (not open, a full disk, a file size limit), with
    // the reason in error().
    bool Write(std::string_view text);
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
