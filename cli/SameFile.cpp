#include "cli/SameFile.h"

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

namespace brivanto::cli {

bool sameFile(const std::string& a, const std::string& b) {
#ifdef _WIN32
    // There stat numbers every file 0; the system's own identity of a file, its
    // volume and index, is what tells two names of one file.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
#else
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
}

} // namespace brivanto::cli
