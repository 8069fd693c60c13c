#ifndef TESSARO_TOOLS_SPRITE_SHEETS_H
#define TESSARO_TOOLS_SPRITE_SHEETS_H

namespace tessaro_ns {
namespace Interface {
class PixelMatrix;
}

namespace Tools {

class FontFace;

// The four sheets of the game, each drawn into a matrix that the function
// creates at the sheet's size (24 bits, white wherever nothing is drawn).

// Board sheet (resource 11001), 832 x 640: the wooden board with its grid.
void drawBoardSheet(Interface::PixelMatrix& pm);

// Dice sheet (resource 11002), 768 x 384: black and white die faces and the
// command cells, 6 x 3 cells of 128 x 128.
void drawDiceSheet(Interface::PixelMatrix& pm, FontFace& latin);

// Icons sheet (resource 11003), 640 x 320: small dice, the check and
// checkmate banners, and the start box in the right half.
void drawIconsSheet(Interface::PixelMatrix& pm, FontFace& latin);

// Pieces sheet (resource 11004), 896 x 128: 14 x 2 cells of 64 x 64, black's
// pieces upright in row 0 and white's turned round in row 1.
void drawPieceSheet(Interface::PixelMatrix& pm, FontFace& inscriptions);

// Creating a sheet
void createWhiteSheet(Interface::PixelMatrix& pm, int width, int height);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
