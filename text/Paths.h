// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A name as the program has it (UTF-8 on Windows, the bytes themselves on
// POSIX) as the standard library's path, and back. On Windows a path made from
// a char string would read it in the C library's locale, not as UTF-8. Defined
// with the file layer's system calls (FilePosix.cpp, FileWindows.cpp).

#include <filesystem>
#include <string>

namespace brivanto::text {

std::filesystem::path pathOf(const std::string& name);
std::string nameOf(const std::filesystem::path& path);

} // namespace brivanto::text
