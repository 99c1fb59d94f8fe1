// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stream for the tests of the reading, as a pipe or a failing disk gives it: the
// bytes come in pieces, the stream cannot go back, and its reading can fail (throw,
// as a file stream's does) once a given number of bytes has been served.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <streambuf>
#include <string>

class PieceBuf : public std::streambuf {
public:
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

    PieceBuf(std::string bytes, std::size_t piece, std::size_t good = kNever)
        : bytes_(std::move(bytes)), piece_(std::max<std::size_t>(piece, 1)), good_(good) {}

protected:
    int_type underflow() override {
        if (pos_ >= good_)
            throw std::runtime_error("read error");
        if (pos_ >= bytes_.size())
            return traits_type::eof();
        const std::size_t n = std::min({piece_, bytes_.size() - pos_, good_ - pos_});
        char* at = bytes_.data() + pos_;
        setg(at, at, at + n);
        pos_ += n;
        return traits_type::to_int_type(*at);
    }

private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t good_;
    std::size_t pos_ = 0; // served so far
};
