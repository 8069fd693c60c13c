#include "FileReplace.h"

#include <cstdio>

namespace tessaro_ns {
namespace Interface {

// rename replaces an existing target atomically on POSIX systems.
bool replaceFileWith(const std::string& fromPath, const std::string& toPath) {
    return std::rename(fromPath.c_str(), toPath.c_str()) == 0;
}

}  // namespace Interface
}  // namespace tessaro_ns
