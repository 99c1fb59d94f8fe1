#include "cli/SheetLoader.h"

#include "cli/Messages.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace brivanto::cli {

std::unique_ptr<sheet::Sheet> loadSheet(const std::string& path, const sheet::SheetHeader& header,
                                        std::string& problem) {
    // The module's place is fixed from the program's own, wherever both were
    // built or installed.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = "il programma non trova la propria cartella, dove cercare il modulo della "
                  "scheda: " +
                  error.message();
        return nullptr;
    }
    const std::filesystem::path module =
        (program.parent_path() / BRIVANTO_SHEET_MODULE).lexically_normal();
    // Never closed: Qt, once started, stays to the end of the program.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        handle ? reinterpret_cast<sheet::OpenSheetEntry>(::dlsym(handle, sheet::kOpenSheetEntry))
               : nullptr;
    if (!entry) {
        const char* reason = ::dlerror();
        problem = "il modulo della scheda " + cli::quoted(module.string()) + " non si carica" +
                  (reason ? std::string(": ") + reason : std::string());
        return nullptr;
    }
    return std::unique_ptr<sheet::Sheet>(entry(path, header));
}

} // namespace brivanto::cli
