#pragma once
// Whether two paths name one file, for the batch tool's refusal to write its
// sheet over the spreadsheet it reads.

#include <string>

namespace brivanto::cli {

// Links followed; false when either cannot be examined.
bool sameFile(const std::string& a, const std::string& b);

} // namespace brivanto::cli
