// Draws the game's four sprite sheets and its program icon and writes them
// as BMP files and an icon file into the folder named on the command line.
// The inscriptions are set in a mincho typeface, the Latin texts in a gothic
// one.

#include <iostream>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "BmpFile.h"
#include "FontFace.h"
#include "Interface/PixelMatrix.h"
#include "SpriteSheets.h"

namespace {

using tessaro_ns::Interface::PixelMatrix;
namespace tools = tessaro_ns::Tools;

// Opens one of the two fonts, naming the Debian package that provides it when it is missing
bool openFont(tools::FontFace& font, const std::string& path, const char* package) {
    std::string error;
    if (font.open(path, &error)) {
        return true;
    }
    std::cerr << "make-sprites: " << error << " (install the Debian package " << package << ")\n";
    return false;
}

bool saveSheet(const std::string& folder, const char* name, const PixelMatrix& pm) {
    const std::string path = folder + "/" + name;
    if (tools::writeBmpFile(path, pm)) {
        return true;
    }
    std::cerr << "make-sprites: cannot write " << path << "\n";
    return false;
}

bool saveIcon(const std::string& folder, const char* name,
              const std::vector<tools::IconPicture>& pictures) {
    const std::string path = folder + "/" + name;
    if (tools::writeIcoFile(path, pictures)) {
        return true;
    }
    std::cerr << "make-sprites: cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sprites OUTPUT-FOLDER\n"
                     "Writes board.bmp, dice.bmp, icons.bmp, pieces.bmp and tessaro.ico into the "
                     "folder.\n";
        return 2;
    }
    const std::string folder = argv[1];

    tools::FontFace mincho;
    tools::FontFace gothic;
    if (!openFont(mincho, TESSARO_MINCHO_FONT, "fonts-ipafont-mincho") ||
        !openFont(gothic, TESSARO_GOTHIC_FONT, "fonts-ipafont-gothic")) {
        return 1;
    }

    PixelMatrix board;
    PixelMatrix dice;
    PixelMatrix icons;
    PixelMatrix pieces;
    tools::drawBoardSheet(board);
    tools::drawDiceSheet(dice, gothic);
    tools::drawIconsSheet(icons, gothic);
    tools::drawPieceSheet(pieces, mincho);

    const bool saved =
        saveSheet(folder, "board.bmp", board) && saveSheet(folder, "dice.bmp", dice) &&
        saveSheet(folder, "icons.bmp", icons) && saveSheet(folder, "pieces.bmp", pieces) &&
        saveIcon(folder, "tessaro.ico", tools::drawAppIcon(mincho));
    return saved ? 0 : 1;
}
