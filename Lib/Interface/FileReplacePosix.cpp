#include "FileReplace.h"

#include <cstdio>

#include <unistd.h>

namespace tessaro_ns {
namespace Interface {

// rename replaces an existing target atomically on POSIX systems.
bool replaceFileWith(const std::string& fromPath, const std::string& toPath) {
    return std::rename(fromPath.c_str(), toPath.c_str()) == 0;
}

void removeFileNow(const char* path) {
    unlink(path);
}

}  // namespace Interface
}  // namespace tessaro_ns
