#ifndef TESSARO_COMMON_MERSENNE_TWISTER_H
#define TESSARO_COMMON_MERSENNE_TWISTER_H

#include "Common/ConfiguredTessaro.h"
#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Common {

// The 32-bit MT19937 generator, the only source of chance in the game.
//
// State: 624 words and the index of the next word to temper; an index of
// 624 or more regenerates the whole state before the next output. Seeding
// fills the words by the recurrence s[i] = 69069 * s[i - 1] (mod 2^32),
// the initialisation of the first published generator, so a given seed
// always yields the same stream. Default construction seeds with 4357.
// The generator counts its outputs since the last seeding, so that a
// record can say where in the stream of its seed a game began.
class MersenneTwister {
public:
    typedef TSR_UInt32 TSeedValue;
    typedef TSR_UInt32 TResultInt;

    // Construction
    MersenneTwister();
    explicit MersenneTwister(TSeedValue uSeed);
    ~MersenneTwister();

    // Seeding and copying the stream
    ErrCode setSeedValue(TSeedValue uSeed);
    ErrCode cloneFrom(const MersenneTwister& objSrc);

    // Drawing
    TResultInt getNext();

    // The seed last set, and the outputs drawn since it was set.
    TSeedValue getSeedValue() const { return m_uSeed; }
    TSR_UInt64 getDrawCount() const { return m_numDrawn; }

private:
    enum { N = 624, M = 397 };
    enum { TEMPERING_SHR_U = 11, TEMPERING_SHL_S = 7, TEMPERING_SHL_T = 15, TEMPERING_SHR_L = 18 };
    static const TSR_UInt32 MATRIX_A = 0x9908B0DFu;
    static const TSR_UInt32 UPPER_MASK = 0x80000000u;
    static const TSR_UInt32 LOWER_MASK = 0x7FFFFFFFu;
    static const TSR_UInt32 TEMPERING_MASK_B = 0x9D2C5680u;
    static const TSR_UInt32 TEMPERING_MASK_C = 0xEFC60000u;

    void regenerate();

    MersenneTwister(const MersenneTwister&);
    MersenneTwister& operator=(const MersenneTwister&);

    TSR_UInt32 m_vSeeds[N];
    int m_sIndex;
    TSeedValue m_uSeed;
    TSR_UInt64 m_numDrawn;
};

}  // namespace Common
}  // namespace tessaro_ns

#endif
