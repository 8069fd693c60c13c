#ifndef TESSARO_INTERFACE_DISPLAY_SCALE_H
#define TESSARO_INTERFACE_DISPLAY_SCALE_H

namespace tessaro_ns {
namespace Interface {

// The game composes its frames at 96 dots per inch, one frame pixel to one
// screen pixel at 100 %. A screen of another density shows the frame
// stretched by dpi / 96, and the pointer's screen pixels are mapped back to
// the frame pixels under them, so that every click lands on the same part of
// the frame at any scale.

// Pixels per inch of the frame (100 %).
const int FRAME_DPI = 96;

// Returns the screen length of a frame length at dpi, to the nearest pixel
// (a dpi of 0 or less counts as FRAME_DPI).
int scaleToScreen(int frameLength, int dpi);

// Returns the frame coordinate under the centre of the screen pixel at
// screenCoord (which may lie left of or above the origin, for a dragged
// pointer held outside the window). For dpi of FRAME_DPI or more, a frame
// pixel's scaled coordinate maps back to that pixel.
int scaleToFrame(int screenCoord, int dpi);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
