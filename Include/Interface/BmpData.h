#ifndef TESSARO_INTERFACE_BMP_DATA_H
#define TESSARO_INTERFACE_BMP_DATA_H

#include <cstddef>
#include <vector>

#include "Common/TessaroTypes.h"
#include "Interface/PixelMatrix.h"

namespace tessaro_ns {
namespace Interface {

// BMP data held in memory, little-endian:
//
//   offset 0     14-byte file header: "BM", file size, two reserved words,
//                offset of the pixels
//   offset 14    info header (40 bytes or longer): size, width, height,
//                planes, bits per pixel, compression, image size, ...
//   then         a 1024-byte colour table at 8 bits per pixel
//   then         line bytes x height bytes of pixel lines, bottom row first
//
// Only uncompressed bottom-up data of 8 or 24 bits whose sizes all agree
// with each other and with the length of the data is accepted.
enum {
    BMP_FILE_TYPE = 0x4D42,
    BMP_FILE_HEADER_SIZE = 14,
    BMP_INFO_HEADER_SIZE = 40,
    BMP_COLOR_TABLE_SIZE = 1024
};

// Where the parts of accepted BMP data lie; every offset counts from the
// first byte of the data.
struct BmpLayout {
    PixelMatrix::BitmapCoord width;
    PixelMatrix::BitmapCoord height;
    PixelMatrix::BitmapDepth depth;
    std::size_t infoOffset;   // always 14
    std::size_t infoBytes;    // the size field of the info header
    std::size_t tableBytes;   // 1024 at 8 bits, else 0
    std::size_t pixelOffset;  // 14 + infoBytes + tableBytes
    std::size_t lineBytes;
    std::size_t pixelBytes;  // lineBytes x height
};

// Reading
// Checks BMP data without reading past cbLen bytes; on success fills layout,
// on refusal returns ERR_FAILURE and leaves layout as it was. A caller that
// passes ptrReason gets, on refusal, a short static text saying why
// ("truncated pixel data", "compressed bitmaps are not read", ...); on
// success *ptrReason is left as it was.
ErrCode parseBmpData(LpcReadBuf ptrBuf, FileLen cbLen, BmpLayout& layout,
                     const char** ptrReason = nullptr);

// Parses BMP data and copies its pixels into pmDest, created anew with the
// data's sizes and depth; pmDest is left as it was on refusal.
ErrCode decodeBmpData(LpcReadBuf ptrBuf, FileLen cbLen, PixelMatrix& pmDest);

// Writing
// Builds the 14-byte file header for cbHead bytes of info header and colour
// table followed by cbPixels bytes of pixels.
void writeBmpFileHeader(TSR_UInt8* ptrOut, std::size_t cbHead, std::size_t cbPixels);

// Builds a 40-byte info header of an uncompressed bottom-up image.
void writeBmpInfoHeader(TSR_UInt8* ptrOut, PixelMatrix::BitmapCoord cxWidth,
                        PixelMatrix::BitmapCoord cyHeight, PixelMatrix::BitmapDepth bDepth,
                        std::size_t cbPixels);

// Encodes a 24-bit matrix as a whole BMP file; ERR_FAILURE for a matrix
// without pixels or of another depth.
ErrCode encodeBmpData(const PixelMatrix& pmSrc, std::vector<TSR_UInt8>& vecOut);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
