#ifndef TESSARO_GAME_PIECE_TABLES_H
#define TESSARO_GAME_PIECE_TABLES_H

// Conversion tables of the internal piece and hand codes, shared by the
// sources of the rules library.

namespace tessaro_ns {
namespace Game {
namespace PieceTables {

// Indexed by internal board code 0..20.
inline constexpr int s_tblDecodeField[21] = {0,  1,  4,  5,  6,  7,  8,  9,  12, 13, 14,
                                             15, 18, 19, 20, 21, 22, 23, 26, 27, 28};
inline constexpr int s_tblPromNew[21] = {-1, 7,  8,  -1, 9,  10, -1, -1, -1, -1, -1,
                                         17, 18, -1, 19, 20, -1, -1, -1, -1, -1};
inline constexpr int s_tblPieceOwner[21] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            1,  1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr int s_tblCatchToHand[21] = {0, 7, 8, 9, 10, 11, 12, 7, 8, 10, 11,
                                             1, 2, 3, 4, 5,  6,  1,  2, 4, 5};

// Indexed by internal hand code 0..12.
inline constexpr int s_tblDecodeHands[13] = {0, 1, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16};
inline constexpr int s_tblHandsOwner[13] = {-1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
inline constexpr int s_tblHandConv[13] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};

// Indexed by the shared codes; lance and knight codes map to 0.
inline constexpr int s_tblEncodeField[29] = {0,  1, 0, 0,  2,  3,  4,  5,  6,  7, 0, 0,  8,  9, 10,
                                             11, 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20};
inline constexpr int s_tblEncodeHands[17] = {0, 1, 0, 0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 10, 11, 12};

}  // namespace PieceTables
}  // namespace Game
}  // namespace tessaro_ns

#endif
