#ifndef TESSARO_INTERFACE_FILE_REPLACE_H
#define TESSARO_INTERFACE_FILE_REPLACE_H

#include <string>

namespace tessaro_ns {
namespace Interface {

// Moves the file fromPath onto toPath in one step, replacing toPath when it
// exists; false when the system refuses. One source per platform.
bool replaceFileWith(const std::string& fromPath, const std::string& toPath);

// Removes a file with a single system call, safe inside a signal handler.
void removeFileNow(const char* path);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
