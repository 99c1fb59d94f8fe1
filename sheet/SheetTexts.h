#pragma once
// The Italian words of the wall sheet that come from the computation: the
// title of a page and why a wall cannot be computed.

#include "calc/HeatLoss.h"
#include "calc/WallTexts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brivanto::sheet {

// The row's name without the blanks around it, or "Parete N" with its line.
std::string sheetTitle(std::string_view name, std::size_t line);

// A text as a page can show it: each control character as "?", and no more
// than `characters` characters, then "…".
std::string forPage(std::string_view text, std::size_t characters);

// The same between quotes, as a page quotes a cell: at most 40 characters.
std::string quoteForPage(std::string_view text);

// Why the computation stopped, as a sentence without its final stop:
// which input, the text it held, and what went wrong.
std::string failureText(const HeatLossFailure& failure, const WallTextViews& texts);

} // namespace brivanto::sheet
