#ifndef TESSARO_TOOLS_ICO_FILE_H
#define TESSARO_TOOLS_ICO_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro_ns {
namespace Tools {

// One picture of an icon: size x size pixels, rows from the top, each pixel
// blue, green, red and alpha (0 transparent, 255 opaque, not premultiplied).
struct IconPicture {
    int size;
    std::vector<std::uint8_t> bgra;
};

// Writes an icon file holding the pictures in the order given, each as a
// 32-bit bitmap with its transparency mask; false when it cannot be written.
bool writeIcoFile(const std::string& fileName, const std::vector<IconPicture>& pictures);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
