#pragma once
// The system calls under text/File.h, one implementation per platform
// (FilePosix.cpp, FileWindows.cpp); nothing else includes this.

#include "text/File.h"

#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

namespace brivanto::text::platform {

inline constexpr int kStandardInputDescriptor = 0;

// A descriptor open read-only on the path, never inherited by a child process,
// its bytes as they are; -1 with the reason on failure.
int openReadOnly(const std::string& path, File::Wait wait, std::error_code& error);
void close(int descriptor);
std::optional<FileStatus> status(int descriptor, std::error_code& error);
// The identity of an open descriptor, or of a path with its links followed.
std::optional<FileId> identity(int descriptor);
std::optional<FileId> identity(const std::string& path);
// Bytes read, 0 at the end, -1 with the reason (an interrupted read is retried).
long long read(int descriptor, char* into, std::size_t size, std::error_code& error);

} // namespace brivanto::text::platform
