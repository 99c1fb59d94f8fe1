// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check of a materials catalogue file, for those who edit it by hand: the file
// read as the catalogue window reads it, the rows the window would list on its
// first opening, where and why each malformed line is wrong, and why the reading
// failed when it did.

#include <ostream>
#include <string>
#include <string_view>

namespace brivanto::cli {

// What is wrong with a malformed line, told by its first character.
std::string malformedReason(std::string_view firstCharacter);

// Reads the catalogue file that `argument` names ("-": standard input, which must
// then be redirected from a regular file), writes its list rows to `out` (one per
// line, LF) and a message per malformed line to `err`. Returns the exit status: 0
// when no line is malformed, 1 when some is, 2 when the file cannot be opened, is
// no regular file, or its reading fails part way (after the rows read before the
// failure and a message that names the file and the reason).
int checkCatalogue(std::string_view argument, std::ostream& out, std::ostream& err);

} // namespace brivanto::cli
