#ifndef TESSARO_COMMON_TESSARO_TYPES_H
#define TESSARO_COMMON_TESSARO_TYPES_H

#include <cstddef>

#include "Common/ConfiguredTessaro.h"

namespace tessaro_ns {

// Result of every operation that can fail.
enum ErrCode {
    ERR_SUCCESS = 0,
    ERR_FAILURE = 1,
    ERR_FILE_OPEN_ERROR = 2,
    ERR_ILLEGAL_ACTION = 3,
    ERR_INVALID_COMMAND = 4
};

// Two-valued answer of the yes/no queries.
enum Boolean { BOOL_FALSE = 0, BOOL_TRUE = 1 };

typedef int PosCol;
typedef int PosRow;
typedef int FieldIndex;
typedef int PlayerIndex;
typedef int PieceIndex;
typedef int ActionFlag;
typedef int GameStateFlags;
typedef int GameResultVals;
typedef int TDiceValue;

typedef const void* LpcReadBuf;
typedef void* LpWriteBuf;
typedef std::size_t FileLen;

// Capacity of the shared snapshot record.
enum {
    MAX_FIELD_COLS = 16,
    MAX_FIELD_ROWS = 16,
    MAX_FIELD_SIZE = 256,
    MAX_NUM_PLAYERS = 16,
    MAX_PIECE_TYPES = 256,
    MAX_HAND_TYPES = 256
};

}  // namespace tessaro_ns

#endif
