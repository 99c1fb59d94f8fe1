// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How brivanto-calc speaks to whoever runs it: the name that begins every one of
// its messages, and its exit statuses.

#include <string_view>

namespace brivanto::cli {

inline constexpr std::string_view kProgramName = "brivanto-calc";
// Every message on standard error begins with it, as the system's tools do.
inline constexpr std::string_view kMessagePrefix = "brivanto-calc: ";

enum class ExitStatus {
    Success = 0,
    // --catalogo: the file is read, but some of its lines are malformed.
    CatalogueHasErrors = 1,
    // A file missing, unreadable or malformed, a read or write error, memory
    // exhausted, or arguments that make no sense.
    Failure = 2,
};

constexpr int code(ExitStatus status) {
    return static_cast<int>(status);
}

} // namespace brivanto::cli
