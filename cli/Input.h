#pragma once
// Where the batch calculator reads from: a named file, or standard input for "-".
//
// The text reader decides the encoding by a first pass over the whole input and
// then goes back to its start, so the input must be able to go back. A file can,
// and so can standard input redirected from one; a pipe or a terminal cannot, and
// is first copied to an anonymous temporary file (removed at exit), so that
// memory stays flat however long the input.

#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace brivanto::cli {

struct Input {
    std::unique_ptr<std::streambuf> buffer; // the temporary copy, when there is one
    std::unique_ptr<std::istream> owned;    // the file, or a stream over the copy
    std::istream* stream = nullptr;         // what to read
    std::string name;                       // as messages name the input
};

inline constexpr std::string_view kStandardInputName = "(standard input)";

// Opens the input that an argument names ("-": standard input). On failure,
// nothing, and `problem` says why, in a sentence that names the file.
std::optional<Input> openInput(std::string_view argument, std::string& problem);

} // namespace brivanto::cli
