#pragma once
// Where the batch calculator reads a spreadsheet from: a named file or standard
// input ("-"), read once as it comes, so that a pipe or a terminal is read like a
// file, with nothing copied aside.

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace brivanto::cli {

inline constexpr std::string_view kStandardInputName = "(standard input)";

// A stream buffer over an open file descriptor. A failed read throws
// std::system_error with the system's reason (the text reader keeps it).
//
// Before it reads more, which may wait for a pipe's writer or a terminal's user,
// it flushes the output it is given: every row computed from what has come so
// far is then out, and rows go out in large pieces while the input keeps coming.
class InputBuf : public std::streambuf {
public:
    InputBuf(int fd, bool owned) : fd_(fd), owned_(owned) {}
    void flushBeforeReading(std::ostream& out) { output_ = &out; }
    InputBuf(const InputBuf&) = delete;
    InputBuf& operator=(const InputBuf&) = delete;
    ~InputBuf() override;

protected:
    int_type underflow() override;

private:
    int fd_;
    bool owned_;
    std::ostream* output_ = nullptr;
    std::array<char, 64 * 1024> chunk_{};
};

struct Input {
    std::unique_ptr<InputBuf> buffer;
    std::string name; // as messages name the input
};

// Opens the input that an argument names ("-": standard input). A regular file
// and a named pipe are inputs; a folder, a device or a socket is not. On failure,
// nothing, and `problem` says why, in a sentence that names the file.
std::optional<Input> openInput(std::string_view argument, std::string& problem);

} // namespace brivanto::cli
