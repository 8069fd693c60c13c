#ifndef TESSARO_INTERFACE_MATCH_OPTIONS_H
#define TESSARO_INTERFACE_MATCH_OPTIONS_H

#include <string>

#include "Common/ConfiguredTessaro.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Interface {

// The texts of the match options a player types: a start position and a
// dice seed. Each reader gives the value, or a message that names the fault
// for the player to correct.

// How a start position is given.
enum StartNotation { START_SFEN, START_CSA };

// Reads a start position typed as SFEN or as CSA (statements on lines or
// separated by ","); surrounding spaces are ignored. On a fault returns
// false, leaves pos unchanged and puts the message into error.
bool readStartPosition(StartNotation notation, const std::string& text, Game::SfenPosition& pos,
                       std::string& error);

// Reads a seed: a decimal number 0 to 4294967295, surrounding spaces
// ignored. On a fault returns false and leaves seed unchanged.
bool readSeedText(const std::string& text, TSR_UInt32& seed, std::string& error);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
