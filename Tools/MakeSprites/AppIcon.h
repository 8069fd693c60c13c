#ifndef TESSARO_TOOLS_APP_ICON_H
#define TESSARO_TOOLS_APP_ICON_H

#include <vector>

#include "IcoFile.h"

namespace tessaro_ns {
namespace Tools {

class FontFace;

// The game program's icon (tessaro.ico): a king's piece with a die, drawn
// at each size the system shows, smallest first.
const int APP_ICON_SIZES[] = {16, 24, 32, 48, 256};

std::vector<IconPicture> drawAppIcon(FontFace& inscriptions);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
