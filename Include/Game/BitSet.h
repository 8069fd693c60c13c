#ifndef TESSARO_GAME_BIT_SET_H
#define TESSARO_GAME_BIT_SET_H

#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Game {

// Builder of a square set: bit f of the word stands for square number f.
class BitSet {
public:
    typedef TSR_UInt32 TBlockElem;
    typedef TBlockElem ReturnType;

    BitSet() : m_bsBlock(0) {}

    ErrCode clearAllBits() {
        m_bsBlock = 0;
        return ERR_SUCCESS;
    }

    Boolean getBitValue(FieldIndex fiPos) const {
        return ((m_bsBlock >> fiPos) & 1U) ? BOOL_TRUE : BOOL_FALSE;
    }

    ErrCode resetBitValue(FieldIndex fiPos) {
        m_bsBlock &= ~(TBlockElem(1) << fiPos);
        return ERR_SUCCESS;
    }

    ErrCode setBitValue(FieldIndex fiPos) {
        m_bsBlock |= TBlockElem(1) << fiPos;
        return ERR_SUCCESS;
    }

    ReturnType getValueBlock() const { return m_bsBlock; }

private:
    TBlockElem m_bsBlock;
};

}  // namespace Game
}  // namespace tessaro_ns

#endif
