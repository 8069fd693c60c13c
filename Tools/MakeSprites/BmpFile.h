#ifndef TESSARO_TOOLS_BMP_FILE_H
#define TESSARO_TOOLS_BMP_FILE_H

#include <string>

namespace tessaro_ns {
namespace Interface {
class PixelMatrix;
}

namespace Tools {

// Writes a 24-bit matrix as an uncompressed bottom-up BMP file: the 14-byte
// file header, a 40-byte info header, no colour table, then the matrix's
// pixel lines exactly as they lie in memory. Returns false when the file
// cannot be written completely.
bool writeBmpFile(const std::string& fileName, const Interface::PixelMatrix& pm);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
