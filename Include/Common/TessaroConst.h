#ifndef TESSARO_COMMON_TESSARO_CONST_H
#define TESSARO_COMMON_TESSARO_CONST_H

namespace tessaro_ns {
namespace Common {

// Sides. The opponent of side p is always p ^ PLAYER_OPPOSITE.
enum { PLAYER_BLACK = 0, PLAYER_WHITE = 1, NUM_PLAYERS = 2, PLAYER_OPPOSITE = 1 };

// State of a game.
enum { GAME_IS_OVER = 0, GAME_IS_RUNNING = 1 };

// Game result: single bits and their named combinations.
enum {
    GAME_RESULT_DRAW = 0,
    GAME_BLACK_WON = 2,
    GAME_WHITE_WON = 4,
    GAME_ENDED_CHECKMATE = 16,
    GAME_ENDED_STALEMATE = 32,
    GAME_ENDED_RESIGN = 64,
    GAME_ENDED_VIOLATE = 128,
    GAME_BLACK_WON_CHECKMATE = GAME_BLACK_WON | GAME_ENDED_CHECKMATE,
    GAME_BLACK_WON_STALEMATE = GAME_BLACK_WON | GAME_ENDED_STALEMATE,
    GAME_BLACK_WON_W_RESIGN = GAME_BLACK_WON | GAME_ENDED_RESIGN,
    GAME_BLACK_WON_W_VIOLATE = GAME_BLACK_WON | GAME_ENDED_VIOLATE,
    GAME_WHITE_WON_CHECKMATE = GAME_WHITE_WON | GAME_ENDED_CHECKMATE,
    GAME_WHITE_WON_STALEMATE = GAME_WHITE_WON | GAME_ENDED_STALEMATE,
    GAME_WHITE_WON_B_RESIGN = GAME_WHITE_WON | GAME_ENDED_RESIGN,
    GAME_WHITE_WON_B_VIOLATE = GAME_WHITE_WON | GAME_ENDED_VIOLATE
};

// Die values: 1..5 name a destination column, 6 allows any move and is the
// value a turn starts with.
enum { DICE_MAX_VALUE = 6, DICE_ANY_MOVE = 6, DICE_DEFAULT_VALUE = 6 };

// The seed of the dice of a new game: the window's first game, the terminal
// game and self-play start from it unless told otherwise.
constexpr unsigned int DICE_START_SEED = 13579u;

// Legality flags of an action, and the filter mask of the move generator.
enum ActionLegalFlag {
    ALF_LEGAL_ACTION = 0,
    ALF_ILLEGAL_MOVE = 1,
    ALF_IGNORE_CHECK = 2,
    ALF_DOUBLE_PAWNS = 4,
    ALF_DROP_PAWN_END = 8,
    ALF_ALL_FLAGS = 15
};

}  // namespace Common
}  // namespace tessaro_ns

#endif
