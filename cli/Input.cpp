#include "cli/Input.h"

#include "cli/Messages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace brivanto::cli {
namespace {

#ifdef _WIN32
// The file's bytes as they are (no CR LF made LF, no end at a Ctrl-Z), on a
// descriptor that no child process inherits.
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC;
#endif

} // namespace

InputBuf::~InputBuf() {
    if (owned_)
        ::close(fd_);
}

InputBuf::int_type InputBuf::underflow() {
    if (output_)
        output_->flush();
    for (;;) {
        // Windows counts the bytes of a read in an unsigned int; the chunk fits.
        const auto got = ::read(fd_, chunk_.data(), static_cast<unsigned>(chunk_.size()));
        if (got > 0) {
            setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0)
            return traits_type::eof();
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category());
    }
}

std::optional<Input> openInput(std::string_view argument, std::string& problem) {
    if (argument == "-")
        return Input{std::make_unique<InputBuf>(STDIN_FILENO, false),
                     std::string(kStandardInputName)};

    const std::string path(argument);
    // A device is refused before it is opened: opening some has effects of its own.
    const FileKind kind = kindOfFile(path);
    if (kind == FileKind::Directory || kind == FileKind::Device || kind == FileKind::Socket) {
        problem = quoted(path) + " è " + std::string(kindName(kind)) + ", non un file";
        return std::nullopt;
    }
    // A named pipe waits here for its writer, as any program reading one does.
    const int fd = ::open(path.c_str(), kOpenFlags);
    if (fd < 0) {
        problem = openProblem(path, std::error_code(errno, std::generic_category()));
        return std::nullopt;
    }
    Input input{std::make_unique<InputBuf>(fd, true), path};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem = "impossibile esaminare il file " + quoted(path) + ": " +
                  std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
        problem = quoted(path) + " non è un file regolare né una pipe";
        return std::nullopt;
    }
    return input;
}

} // namespace brivanto::cli
