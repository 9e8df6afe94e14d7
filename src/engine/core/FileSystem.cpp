#include "engine/core/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine::FileSystem {
namespace {

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteFully(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // A write may take only part of the buffer: if 4 of 10 bytes go out, the view drops those
        // 4 and the next pass offers the other 6.
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string EnsureParent(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return ec ? "can't create folder " + path.parent_path().string() + ": " + ec.message() : std::string();
}

/// `::open(file, flags)`, making the parent folders first when they are missing (those of `sibling`, a
/// path in the same folder): the usual case (the folder is there) costs one call and no allocation. -1
/// with `error` set when the folder can't be made.
int OpenMakingParent(const char* file, const std::filesystem::path& sibling, int flags, std::string& error) {
    int fd = ::open(file, flags, 0644);
    if (fd >= 0 || errno != ENOENT) return fd;
    if (error = EnsureParent(sibling); !error.empty()) return -1;
    return ::open(file, flags, 0644);
}
int OpenMakingParent(const std::filesystem::path& path, int flags, std::string& error) {
    return OpenMakingParent(path.c_str(), path, flags, error);
}

}  // namespace

std::string WriteAtomic(const std::filesystem::path& path, std::string_view contents) {
    // The temporary's name is kept per thread, so a replace allocates nothing once warm.
    thread_local std::string temporary;
    temporary.assign(path.native()).append(".tmp");
    std::string folderError;
    const int fd = OpenMakingParent(temporary.c_str(), path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, folderError);
    if (!folderError.empty()) return folderError;
    if (fd < 0) return ErrnoText("can't create", temporary);
    const bool ok = WriteFully(fd, contents) && ::fsync(fd) == 0;
    const std::string writeError = ok ? std::string() : ErrnoText("can't write", temporary);
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        return writeError;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = ErrnoText("can't replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

std::string AppendLines(const std::filesystem::path& path, std::string_view lines) {
    std::string folderError;
    const int fd = OpenMakingParent(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, folderError);
    if (!folderError.empty()) return folderError;
    if (fd < 0) return ErrnoText("can't open", path);
    const off_t before = ::lseek(fd, 0, SEEK_END);
    std::string error;
    if (!WriteFully(fd, lines)) {
        error = ErrnoText("can't append to", path);
        // A write cut short (a full disk, a size limit) takes back what it wrote, so no torn line stays.
        if (before < 0 || ::ftruncate(fd, before) != 0) error += ErrnoText("; and can't take the cut lines back from", path);
    }
    ::close(fd);
    return error;
}

std::optional<LogEntry> RepairJsonLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::nullopt;
    // The bytes after the last newline, read back from the end a chunk at a time.
    constexpr std::streamoff scanChunk = 4096;
    std::string tail;
    std::streamoff lineStart = size;
    std::string chunk;
    while (lineStart > 0) {
        const std::streamoff begin = std::max<std::streamoff>(0, lineStart - scanChunk);
        chunk.resize(static_cast<std::size_t>(lineStart - begin));
        in.seekg(begin);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) return std::nullopt;
        const std::size_t newline = chunk.rfind('\n');
        const std::size_t kept = newline == std::string::npos ? 0 : newline + 1;
        tail.insert(0, chunk, kept);
        lineStart = begin + static_cast<std::streamoff>(kept);
        if (newline != std::string::npos) break;
    }
    in.close();
    if (tail.empty()) return std::nullopt;
    if (nlohmann::json::parse(tail, nullptr, false).is_object()) {
        // Only the newline was lost: the object is whole and is kept.
        std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(lineStart), error);
    if (!error)
        return LogEntry{LogLevel::Warning, Log::Format("{0}: removed a cut last line of {1} bytes", path.string(), tail.size())};
    // Closed at least, so the next line starts a line of its own.
    std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
    return LogEntry{LogLevel::Error, Log::Format("{0}: ends in a cut line that can't be removed ({1}); it is closed instead",
                                                 path.string(), error.message())};
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents;
    // A regular file is read at its size in one go; what has no size (a pipe, a kernel file) or grew
    // since is appended. A folder's end offset is no size, hence the file system's own answer.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0) {
        contents.resize(static_cast<std::size_t>(size));
        in.read(contents.data(), static_cast<std::streamsize>(size));
        contents.resize(static_cast<std::size_t>(in.gcount()));
        in.clear(in.rdstate() & std::ios::badbit);
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    contents += std::move(rest).str();
    return contents;
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::path aside = path.string() + ".bad";
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = path.string() + ".bad." + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (!ec) return aside;
    error = ec.message();
    return std::nullopt;
}

}  // namespace engine::FileSystem
