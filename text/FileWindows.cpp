// The system calls of text/File.h on Windows, through the C runtime's descriptors.

#include "text/FilePlatform.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace brivanto::text::platform {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

int openReadOnly(const std::string& path, File::Wait, std::error_code& error) {
    // The bytes as they are (no CR LF made LF, no end at a Ctrl-Z). Opening a
    // pipe never waits here.
    const int descriptor = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        error = lastError();
    return descriptor;
}

void close(int descriptor) {
    ::_close(descriptor);
}

std::optional<FileStatus> status(int descriptor, std::error_code& error) {
    struct _stat64 info {};
    if (::_fstat64(descriptor, &info) != 0) {
        error = lastError();
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if ((info.st_mode & _S_IFMT) == _S_IFREG)
        return FileStatus{FileKind::Regular, size};
    if ((info.st_mode & _S_IFMT) == _S_IFDIR)
        return FileStatus{FileKind::Directory, size};
    if ((info.st_mode & _S_IFMT) == _S_IFCHR)
        return FileStatus{FileKind::Device, size}; // a console, NUL, a printer port
    if ((info.st_mode & _S_IFMT) == _S_IFIFO)
        return FileStatus{FileKind::Pipe, size};
    return FileStatus{FileKind::Unknown, size};
}

long long read(int descriptor, char* into, std::size_t size, std::error_code& error) {
    // A read's byte count is an unsigned int there.
    const auto count = static_cast<unsigned>(size < INT_MAX ? size : INT_MAX);
    const int got = ::_read(descriptor, into, count);
    if (got < 0)
        error = lastError();
    return got;
}

} // namespace brivanto::text::platform
