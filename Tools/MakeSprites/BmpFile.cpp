/*
 * Builds the two BMP headers byte by byte in memory, then writes them and the matrix's pixel block
 * to the file in two steps. Going through putWord and putLong keeps struct padding and the
 * machine's byte order out of the headers.
 */
#include "BmpFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "Interface/PixelMatrix.h"

namespace tessaro_ns {
namespace Tools {

namespace {

const std::uint32_t FILE_HEADER_BYTES = 14;
const std::uint32_t INFO_HEADER_BYTES = 40;

// Low byte first: 0x4D42 becomes 0x42, 0x4D, the letters "BM".
void putWord(std::vector<char>& out, std::uint32_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}

void putLong(std::vector<char>& out, std::uint32_t value) {
    putWord(out, value & 0xFFFF);
    putWord(out, value >> 16);
}

}  // namespace

// Builds both headers in little-endian order and writes them with the pixel block
bool writeBmpFile(const std::string& fileName, const Interface::PixelMatrix& pm) {
    // Uses the stored line length, so any padding is counted and written too.
    const std::uint32_t pixelBytes =
        std::uint32_t(pm.getLineBytes()) * std::uint32_t(pm.getHeight());
    const std::uint32_t offset = FILE_HEADER_BYTES + INFO_HEADER_BYTES;

    std::vector<char> head;
    putWord(head, 0x4D42);
    putLong(head, offset + pixelBytes);
    putWord(head, 0);
    putWord(head, 0);
    putLong(head, offset);

    putLong(head, INFO_HEADER_BYTES);
    putLong(head, std::uint32_t(pm.getWidth()));
    // A positive height declares the lines as running from bottom to top.
    putLong(head, std::uint32_t(pm.getHeight()));
    putWord(head, 1);
    putWord(head, std::uint32_t(pm.getDepth()));
    putLong(head, 0);
    putLong(head, pixelBytes);
    putLong(head, 0);
    putLong(head, 0);
    putLong(head, 0);
    putLong(head, 0);

    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(head.data(), std::streamsize(head.size()));
    file.write(reinterpret_cast<const char*>(pm.getPixels()), std::streamsize(pixelBytes));
    file.close();
    // Asked after close, since buffered bytes may fail only when flushed.
    return !file.fail();
}

}  // namespace Tools
}  // namespace tessaro_ns
