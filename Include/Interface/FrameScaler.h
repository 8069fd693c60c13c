#ifndef TESSARO_INTERFACE_FRAME_SCALER_H
#define TESSARO_INTERFACE_FRAME_SCALER_H

#include <vector>

#include "Common/TessaroTypes.h"
#include "Interface/PixelMatrix.h"

namespace tessaro_ns {
namespace Interface {

// Stretches a composed 24-bit frame onto a screen of a higher density
// (Interface/DisplayScale.h): each screen pixel takes the average of the
// frame area it covers (a box filter), so edges and text come out smooth
// at 150 % and a frame pixel becomes an exact 2 x 2 block at 200 %; a solid
// area keeps its colour exactly. Enlarging only: a screen pixel covers at
// most two frame pixels in each direction.
//
// Each screen column and row is prepared as a tap: the first frame pixel
// it covers and that pixel's weight out of 256; the next frame pixel takes
// the rest.
class FrameScaler {
public:
    typedef PixelMatrix::BitmapCoord BitmapCoord;

    FrameScaler();

    // Prepares the stretching of a frame of the given size to dpi; false
    // (and nothing prepared) below 96 dots per inch.
    bool prepare(BitmapCoord cxFrame, BitmapCoord cyFrame, int dpi);

    // Sizes the prepared stretching gives: the frame scaled to dpi.
    BitmapCoord getScreenWidth() const { return BitmapCoord(m_vCols.size()); }
    BitmapCoord getScreenHeight() const { return BitmapCoord(m_vRows.size()); }

    // Draws the whole frame stretched over the whole target; both 24 bits,
    // of the prepared frame and screen sizes, else ERR_FAILURE and nothing
    // drawn.
    ErrCode scaleFrame(const PixelMatrix& frame, PixelMatrix& target);

private:
    struct Tap {
        BitmapCoord first;
        int weight;
    };

    static std::vector<Tap> makeTaps(BitmapCoord frameLength, int dpi);

    BitmapCoord m_cxFrame;
    BitmapCoord m_cyFrame;
    std::vector<Tap> m_vCols;
    std::vector<Tap> m_vRows;
    // One frame row mixed from two, for the screen rows that straddle them.
    std::vector<PixelMatrix::PixelValue> m_vMixedRow;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
