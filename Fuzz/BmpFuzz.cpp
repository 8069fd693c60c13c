// Fuzz target for the BMP reader: any data must either be refused with a
// reason or be taken over without a read past its end, and what is taken
// over must survive a round trip through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Interface/BmpData.h"
#include "Interface/PixelMatrix.h"

namespace {

using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::BmpLayout;
using tessaro_ns::Interface::PixelMatrix;

// Stops the run on a broken promise of the reader.
void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Draws on a decoded picture with rectangles taken from the data itself,
// so that clipping meets sizes the reader let through.
void drawOn(PixelMatrix& pm, const std::uint8_t* data, std::size_t size) {
    int v[6] = {0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 6 && i < size; ++i) {
        v[i] = int(std::int8_t(data[size - 1 - i]));
    }
    pm.drawRectangle(v[0], v[1], v[2], v[3], 1, 2, 3);
    pm.drawTransparentRectangle(v[1], v[2], v[3], v[4], 4, 5, 6, v[5]);
    pm.copyRectangle(v[2], v[3], v[4], v[5], pm, v[0], v[1]);
    pm.copyRectangleWithTransparentColor(v[3], v[4], v[5], v[0], pm, v[1], v[2], 255, 255, 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy puts any read past the end into a redzone.
    const std::vector<std::uint8_t> copy(data, data + size);
    BmpLayout layout;
    const char* reason = nullptr;
    if (tessaro_ns::Interface::parseBmpData(copy.data(), copy.size(), layout, &reason) !=
        ERR_SUCCESS) {
        // Every refusal says why.
        require(reason != nullptr && reason[0] != '\0');
        return 0;
    }
    require(reason == nullptr);
    require(layout.pixelOffset <= size && layout.pixelBytes <= size - layout.pixelOffset);

    PixelMatrix pm;
    require(tessaro_ns::Interface::decodeBmpData(copy.data(), copy.size(), pm) == ERR_SUCCESS);
    require(pm.getWidth() == layout.width && pm.getHeight() == layout.height);
    require(pm.getLineBytes() * std::size_t(pm.getHeight()) == layout.pixelBytes);
    require(std::memcmp(pm.getPixels(), copy.data() + layout.pixelOffset, layout.pixelBytes) == 0);
    if (pm.getDepth() != 24) {
        return 0;
    }

    std::vector<std::uint8_t> file;
    require(tessaro_ns::Interface::encodeBmpData(pm, file) == ERR_SUCCESS);
    BmpLayout again;
    require(tessaro_ns::Interface::parseBmpData(file.data(), file.size(), again) == ERR_SUCCESS);
    require(again.width == layout.width && again.height == layout.height &&
            again.pixelBytes == layout.pixelBytes);
    drawOn(pm, data, size);
    return 0;
}
