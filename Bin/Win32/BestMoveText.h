#ifndef TESSARO_WIN32_BEST_MOVE_TEXT_H
#define TESSARO_WIN32_BEST_MOVE_TEXT_H

#include <string>

#include "Common/ActionView.h"

namespace tessaro_ns {
namespace Win32 {

// The text of the "Best Move" box: the four display coordinates run
// together (5142 for file 5 rank 1 to file 4 rank 2; a drop starts with 00),
// then a debug block with the play coordinates and the piece codes.
std::string makeBestMoveText(const Common::ActionView& actView);

}  // namespace Win32
}  // namespace tessaro_ns

#endif
