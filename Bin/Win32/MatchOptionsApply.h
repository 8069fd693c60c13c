#ifndef TESSARO_WIN32_MATCH_OPTIONS_APPLY_H
#define TESSARO_WIN32_MATCH_OPTIONS_APPLY_H

#include <ctime>
#include <string>

#include "Common/MersenneTwister.h"

namespace tessaro_ns {
namespace Win32 {

class BoardScreen;
class MatchDialog;
class ScreenLayer;

// Carries out what the match dialog's OK asked for, once, in this order:
// the new seed of the die generator (from tNow for the clock), the record's
// header (the players' names or the levels in play, the dice modes; a new
// game's record starts the dice where the stream stands), the file of the automatic saving (a new
// name starts saving again, and writes the game so far there), then the new game: overlays hidden,
// the record of the game that ends kept (a new game goes to a new numbered
// file, told in a box, unless the file was chosen in this OK),
// the position set up with its side to move and the die not yet rolled. The
// requests are cleared afterwards; the window's next paint runs the side to
// move's automatic steps.
void applyMatchOptions(MatchDialog& dlgMatch, BoardScreen& scrBoard, ScreenLayer& scrDice,
                       ScreenLayer& scrProm, Common::MersenneTwister& rndGen, std::time_t tNow);

// Starts a new game from the initial position, as the dialog's "平手" does,
// with the record's header from the settings in play; the record of the
// game that ends is kept (its file is not saved over).
void startInitialGame(MatchDialog& dlgMatch, BoardScreen& scrBoard, ScreenLayer& scrDice,
                      ScreenLayer& scrProm, const Common::MersenneTwister& rndGen);

// Converts text of the ANSI code page (what the dialog's controls hold) to
// UTF-8 (what the KIF record holds).
std::string ansiToUtf8(const std::string& sAnsi);

}  // namespace Win32
}  // namespace tessaro_ns

#endif
