// Opening and reading "Materiali.txt": the only part of the catalogue that asks
// the system directly, since the standard streams can neither open a file without
// waiting for a pipe's writer nor tell a read error from the end of the file.

#include "catalogue/Catalogue.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace brivanto::catalogue {
namespace {

struct FileBytes {
    std::string bytes; // all of the file, or what was read before a failure
    Failure failure = Failure::None;
    std::error_code error;
};

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor on every path.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

FileBytes readRegularFile(const std::filesystem::path& path) {
    FileBytes file;
    // Without waiting: opening a pipe that has no writer would block for good.
    Descriptor d;
    d.fd = ::open(path.string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_BINARY);
    if (d.fd < 0) {
        file.failure = Failure::CannotOpen;
        file.error = lastError();
        return file;
    }
    // What was opened, not what the name pointed to a moment before.
    struct stat status {};
    if (::fstat(d.fd, &status) != 0) {
        file.failure = Failure::CannotOpen;
        file.error = lastError();
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.failure = Failure::NotRegular;
        return file;
    }
    try {
        if (status.st_size > 0)
            file.bytes.reserve(static_cast<std::size_t>(status.st_size));
        char chunk[64 * 1024];
        for (;;) {
            const auto got = ::read(d.fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                file.failure = Failure::ReadError;
                file.error = lastError();
                break;
            }
            if (got == 0)
                break;
            file.bytes.append(chunk, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        file.failure = Failure::OutOfMemory;
    }
    return file;
}

} // namespace

Reading readCatalogueFile(const std::filesystem::path& path, Table& table,
                          const MalformedLineCallback& onMalformed) {
    const FileBytes file = readRegularFile(path);
    if (file.failure == Failure::CannotOpen || file.failure == Failure::NotRegular) {
        table.clear(); // a reading that reads nothing
        Reading reading;
        reading.failure = file.failure;
        reading.error = file.error;
        return reading;
    }
    Reading reading = readCatalogue(file.bytes, file.failure != Failure::None, table, onMalformed);
    if (reading.failure == Failure::None) {
        reading.failure = file.failure;
        reading.error = file.error;
    }
    return reading;
}

} // namespace brivanto::catalogue
