#include "cli/Input.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace brivanto::cli {
namespace {

// A read-only stream buffer over a C file that can go back, for the anonymous
// temporary file, which the standard streams cannot open.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(std::FILE* file) : file_(file) {}
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    ~FileBuffer() override { std::fclose(file_); }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const std::size_t got = std::fread(chunk_.data(), 1, chunk_.size(), file_);
        if (got == 0) {
            // The stream turns this into its bad state, which the reader reports.
            if (std::ferror(file_))
                throw std::runtime_error("read error");
            return traits_type::eof();
        }
        setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (dir == std::ios_base::cur)
            off -= egptr() - gptr(); // what is buffered but not yet handed over
        setg(chunk_.data(), chunk_.data(), chunk_.data());
        const int whence = dir == std::ios_base::beg   ? SEEK_SET
                           : dir == std::ios_base::cur ? SEEK_CUR
                                                       : SEEK_END;
        if (std::fseek(file_, static_cast<long>(off), whence) != 0)
            return pos_type(off_type(-1));
        const long at = std::ftell(file_);
        return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at));
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

private:
    std::FILE* file_;
    std::array<char, 64 * 1024> chunk_{};
};

// A stream that cannot go back (a pipe) is copied once to an anonymous temporary
// file, which the reader can go over twice with flat memory. `what` names the
// source in messages; `name` is the input's name.
std::optional<Input> copyOfStream(std::istream& in, std::unique_ptr<std::istream> owner,
                                  const std::string& name, const std::string& what,
                                  std::string& problem) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        problem = "impossibile creare un file temporaneo per " + what;
        return std::nullopt;
    }
    Input input;
    input.buffer = std::make_unique<FileBuffer>(file); // closes the file on every path
    std::array<char, 64 * 1024> chunk;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && std::fwrite(chunk.data(), 1, got, file) != got) {
            problem = "impossibile copiare " + what + " in un file temporaneo (disco pieno?)";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        problem = "errore di lettura di " + what;
        return std::nullopt;
    }
    owner.reset(); // the source is read to its end
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        problem = "impossibile rileggere la copia temporanea di " + what;
        return std::nullopt;
    }
    input.owned = std::make_unique<std::istream>(input.buffer.get());
    input.stream = input.owned.get();
    input.name = name;
    return input;
}

} // namespace

std::optional<Input> openInput(std::string_view argument, std::string& problem) {
    if (argument == "-") {
        if (std::cin.tellg() != std::istream::pos_type(-1)) {
            Input input;
            input.stream = &std::cin;
            input.name = kStandardInputName;
            return input;
        }
        std::cin.clear();
        return copyOfStream(std::cin, nullptr, std::string(kStandardInputName), "lo standard input",
                            problem);
    }

    const std::filesystem::path path{std::string(argument)};
    const std::string quoted = "\"" + std::string(argument) + "\"";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        problem = "il file " + quoted + " non esiste";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = quoted + " è una cartella, non un file";
        return std::nullopt;
    }
    // Read-only and binary: the bytes are decoded by the text reader.
    auto file = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    if (!file->is_open()) {
        problem = "impossibile aprire il file " + quoted + " in lettura";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A named pipe or a device: read once, like a piped standard input.
        std::istream& source = *file;
        return copyOfStream(source, std::move(file), std::string(argument), "il file " + quoted,
                            problem);
    }
    Input input;
    input.stream = file.get();
    input.owned = std::move(file);
    input.name = std::string(argument);
    return input;
}

} // namespace brivanto::cli
