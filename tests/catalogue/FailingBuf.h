#pragma once
// A stream for the tests of the reading: it serves the given bytes and then
// fails, as a file does whose reading breaks off.

#include <cstddef>
#include <stdexcept>
#include <streambuf>
#include <string>

// A file whose reading fails after `good` bytes.
class FailingBuf : public std::streambuf {
public:
    FailingBuf(std::string bytes, std::size_t good) : bytes_(std::move(bytes)), good_(good) {}

protected:
    int_type underflow() override {
        if (pos_ >= good_)
            throw std::runtime_error("read error");
        if (pos_ >= bytes_.size())
            return traits_type::eof();
        current_ = bytes_[pos_++];
        setg(&current_, &current_, &current_ + 1);
        return traits_type::to_int_type(current_);
    }
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (dir == std::ios_base::cur && off == 0)
            return pos_type(off_type(pos_ - std::size_t(egptr() - gptr())));
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        pos_ = static_cast<std::size_t>(off_type(pos));
        setg(nullptr, nullptr, nullptr);
        return pos;
    }

private:
    std::string bytes_;
    std::size_t good_;
    std::size_t pos_ = 0;
    char current_ = 0;
};
