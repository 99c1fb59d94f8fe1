#pragma once
// Whether two paths name one file, for the batch tool's refusal to write its
// sheet over the spreadsheet it reads: the file layer's test, by the system's
// identity of a file, links followed; false when either cannot be examined.

#include "text/File.h"

namespace brivanto::cli {

using text::sameFile;

} // namespace brivanto::cli
