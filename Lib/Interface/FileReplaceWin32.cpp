#include "FileReplace.h"

#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Interface {

// rename refuses an existing target on Windows; MoveFileEx replaces it.
bool replaceFileWith(const std::string& fromPath, const std::string& toPath) {
    return MoveFileExA(fromPath.c_str(), toPath.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void removeFileNow(const char* path) {
    DeleteFileA(path);
}

}  // namespace Interface
}  // namespace tessaro_ns
