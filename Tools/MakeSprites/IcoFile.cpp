#include "IcoFile.h"

#include <fstream>

namespace tessaro_ns {
namespace Tools {

namespace {

// An icon file: a 6-byte directory head, one 16-byte entry per picture, then
// the pictures, each a bitmap info header whose height counts both the
// colour rows and the mask rows, the colour rows from the bottom up and the
// 1-bit mask (set where the picture is transparent) in rows of whole 32-bit
// words, also from the bottom up.
const std::uint32_t DIRECTORY_BYTES = 6;
const std::uint32_t ENTRY_BYTES = 16;
const std::uint32_t INFO_HEADER_BYTES = 40;

void putByte(std::vector<char>& out, std::uint32_t value) {
    out.push_back(char(value & 0xFF));
}

void putWord(std::vector<char>& out, std::uint32_t value) {
    putByte(out, value);
    putByte(out, value >> 8);
}

void putLong(std::vector<char>& out, std::uint32_t value) {
    putWord(out, value & 0xFFFF);
    putWord(out, value >> 16);
}

std::uint32_t maskLineBytes(int size) {
    return std::uint32_t((size + 31) / 32 * 4);
}

std::uint32_t pictureBytes(const IconPicture& pic) {
    const std::uint32_t size = std::uint32_t(pic.size);
    return INFO_HEADER_BYTES + size * size * 4 + maskLineBytes(pic.size) * size;
}

void putPicture(std::vector<char>& out, const IconPicture& pic) {
    const int size = pic.size;
    putLong(out, INFO_HEADER_BYTES);
    putLong(out, std::uint32_t(size));
    putLong(out, std::uint32_t(2 * size));
    putWord(out, 1);
    putWord(out, 32);
    putLong(out, 0);
    putLong(out, pictureBytes(pic) - INFO_HEADER_BYTES);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
    putLong(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const std::uint8_t* row = &pic.bgra[std::size_t(y) * std::size_t(size) * 4];
        out.insert(out.end(), row, row + std::size_t(size) * 4);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> line(maskLineBytes(size), 0);
        for (int x = 0; x < size; ++x) {
            if (pic.bgra[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4 + 3] == 0) {
                line[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
}

}  // namespace

// Lays out the directory with each picture's place, then the pictures
bool writeIcoFile(const std::string& fileName, const std::vector<IconPicture>& pictures) {
    std::vector<char> out;
    putWord(out, 0);
    putWord(out, 1);
    putWord(out, std::uint32_t(pictures.size()));
    std::uint32_t offset = DIRECTORY_BYTES + ENTRY_BYTES * std::uint32_t(pictures.size());
    for (const IconPicture& pic : pictures) {
        // A size of 256 is written as 0.
        putByte(out, std::uint32_t(pic.size) & 0xFF);
        putByte(out, std::uint32_t(pic.size) & 0xFF);
        putByte(out, 0);
        putByte(out, 0);
        putWord(out, 1);
        putWord(out, 32);
        putLong(out, pictureBytes(pic));
        putLong(out, offset);
        offset += pictureBytes(pic);
    }
    for (const IconPicture& pic : pictures) {
        putPicture(out, pic);
    }
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(out.data(), std::streamsize(out.size()));
    file.close();
    return !file.fail();
}

}  // namespace Tools
}  // namespace tessaro_ns
