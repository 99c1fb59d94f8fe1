#include "cli/SheetLoader.h"

namespace brivanto::cli {

std::unique_ptr<sheet::Sheet> loadSheet(const std::string& path, const std::string& source,
                                        std::string&) {
    return sheet::openSheet(path, source);
}

} // namespace brivanto::cli
