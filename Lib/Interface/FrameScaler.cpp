#include "Interface/FrameScaler.h"

#include <cstring>

#include "Interface/DisplayScale.h"

namespace tessaro_ns {
namespace Interface {

namespace {

const int FULL_WEIGHT = 256;

typedef PixelMatrix::PixelValue PixelValue;

// Mixes two values by the first one's weight out of 256, to the nearest.
inline PixelValue mix(int a, int b, int weight) {
    return PixelValue((a * weight + b * (FULL_WEIGHT - weight) + FULL_WEIGHT / 2) >> 8);
}

}  // namespace

FrameScaler::FrameScaler() : m_cxFrame(0), m_cyFrame(0) {}

// Screen pixel s covers the frame from s * 96 / dpi to (s + 1) * 96 / dpi,
// at most two frame pixels since dpi is 96 or more; measured in units of
// 1 / dpi frame pixels, its two parts are exact integers.
std::vector<FrameScaler::Tap> FrameScaler::makeTaps(BitmapCoord frameLength, int dpi) {
    const BitmapCoord screenLength = scaleToScreen(frameLength, dpi);
    std::vector<Tap> taps(std::size_t(screenLength > 0 ? screenLength : 0));
    for (BitmapCoord s = 0; s < screenLength; ++s) {
        const long long from = (long long)s * FRAME_DPI;
        const long long to = from + FRAME_DPI;
        BitmapCoord first = BitmapCoord(from / dpi);
        const long long boundary = ((long long)first + 1) * dpi;
        int weight = FULL_WEIGHT;
        if (to > boundary) {
            weight = int(((boundary - from) * FULL_WEIGHT + FRAME_DPI / 2) / FRAME_DPI);
        }
        // The rounded screen size may reach a little past the frame's end.
        if (first >= frameLength - 1) {
            first = frameLength - 1;
            weight = FULL_WEIGHT;
        }
        taps[std::size_t(s)] = Tap{first, weight};
    }
    return taps;
}

bool FrameScaler::prepare(BitmapCoord cxFrame, BitmapCoord cyFrame, int dpi) {
    if (dpi < FRAME_DPI || cxFrame <= 0 || cyFrame <= 0) {
        return false;
    }
    m_cxFrame = cxFrame;
    m_cyFrame = cyFrame;
    m_vCols = makeTaps(cxFrame, dpi);
    m_vRows = makeTaps(cyFrame, dpi);
    m_vMixedRow.assign(std::size_t(cxFrame) * 3, 0);
    return true;
}

// Mixes the rows a screen row covers (or takes the one), then spreads that
// row over the screen's columns; a screen row with the same tap as the one
// before it is a copy of it.
ErrCode FrameScaler::scaleFrame(const PixelMatrix& frame, PixelMatrix& target) {
    if (m_vCols.empty() || frame.getDepth() != 24 || target.getDepth() != 24 ||
        frame.getWidth() != m_cxFrame || frame.getHeight() != m_cyFrame ||
        target.getWidth() != getScreenWidth() || target.getHeight() != getScreenHeight()) {
        return ERR_FAILURE;
    }
    const std::size_t frameRowBytes = std::size_t(m_cxFrame) * 3;
    const std::size_t screenRowBytes = std::size_t(getScreenWidth()) * 3;
    for (std::size_t y = 0; y < m_vRows.size(); ++y) {
        const Tap& row = m_vRows[y];
        PixelValue* out = target.getPixels(0, int(y));
        if (y > 0 && row.first == m_vRows[y - 1].first && row.weight == m_vRows[y - 1].weight) {
            std::memcpy(out, target.getPixels(0, int(y - 1)), screenRowBytes);
            continue;
        }
        const PixelValue* src = frame.getPixels(0, row.first);
        if (row.weight != FULL_WEIGHT) {
            const PixelValue* next = frame.getPixels(0, row.first + 1);
            PixelValue* mixed = m_vMixedRow.data();
            for (std::size_t i = 0; i < frameRowBytes; ++i) {
                mixed[i] = mix(src[i], next[i], row.weight);
            }
            src = mixed;
        }
        for (const Tap& col : m_vCols) {
            const PixelValue* p = src + std::size_t(col.first) * 3;
            if (col.weight == FULL_WEIGHT) {
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
            } else {
                out[0] = mix(p[0], p[3], col.weight);
                out[1] = mix(p[1], p[4], col.weight);
                out[2] = mix(p[2], p[5], col.weight);
            }
            out += 3;
        }
    }
    return ERR_SUCCESS;
}

}  // namespace Interface
}  // namespace tessaro_ns
