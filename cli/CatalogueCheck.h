#pragma once
// A check of a materials catalogue file, for those who edit it by hand: the rows
// the catalogue window would list on its first opening, and where and why each
// malformed line is wrong.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace brivanto::cli {

// What is wrong with a malformed line, told by its first character.
std::string malformedReason(std::string_view firstCharacter);

// Reads the catalogue from `in`, writes its list rows to `out` (one per line, LF)
// and a message per malformed line to `err`, naming `name` and the line. Returns
// the exit status: 0 when no line is malformed, 1 when some is. A read error
// ends the reading as it ends the window's, silently.
int checkCatalogue(std::istream& in, std::string_view name, std::ostream& out, std::ostream& err);

} // namespace brivanto::cli
