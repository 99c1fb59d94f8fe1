#pragma once
// The Italian words of the wall sheet that come from the computation: the
// title of a page and why a wall cannot be computed.

#include "calc/HeatLoss.h"
#include "cli/WallRow.h"

#include <string>
#include <string_view>

namespace brivanto::cli {

// The row's name without the blanks around it, or "Parete N" with its line.
std::string sheetTitle(const WallRow& row);

// A text as a page quotes it: between quotes, each control character shown as
// "?", since a page cannot show one.
std::string quoteForPage(std::string_view text);

// Why the computation stopped, as a sentence without its final stop:
// which input, the text it held, and what went wrong.
std::string failureText(const HeatLossFailure& failure, const WallTexts& texts);

} // namespace brivanto::cli
