// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the batch calculator reads a spreadsheet from: a named file or standard
// input ("-"), read once as it comes through the file layer (text/File.h), so that
// a pipe or a terminal is read like a file, with nothing copied aside.

#include "text/File.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brivanto::cli {

inline constexpr std::string_view kStandardInputName = "(standard input)";

struct Input {
    std::unique_ptr<text::FileBuf> buffer;
    std::string name;                     // as messages name the input
    std::optional<text::FileId> identity; // of what is open, when it can be examined
};

// Opens the input that an argument names ("-": standard input). A regular file
// and a named pipe are inputs; a folder, a device or a socket is not. On failure,
// nothing, and `problem` says why, in a sentence that names the file.
std::optional<Input> openInput(std::string_view argument, std::string& problem);

} // namespace brivanto::cli
