#ifndef TESSARO_COMMON_TRIMMED_TEXT_H
#define TESSARO_COMMON_TRIMMED_TEXT_H

#include <string>

namespace tessaro_ns {
namespace Common {

// The text without the spaces, tabs and line ends at either end.
inline std::string trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace Common
}  // namespace tessaro_ns

#endif
