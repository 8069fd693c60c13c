#include "Common/MersenneTwister.h"

namespace tessaro_ns {
namespace Common {

MersenneTwister::MersenneTwister() : m_vSeeds(), m_sIndex(0), m_uSeed(0), m_numDrawn(0) {
    setSeedValue(4357);
}

MersenneTwister::MersenneTwister(TSeedValue uSeed)
    : m_vSeeds(), m_sIndex(0), m_uSeed(0), m_numDrawn(0) {
    setSeedValue(uSeed);
}

MersenneTwister::~MersenneTwister() {}

// Fills the state by the 69069 recurrence; the next draw regenerates it.
ErrCode MersenneTwister::setSeedValue(TSeedValue uSeed) {
    m_vSeeds[0] = uSeed;
    for (int i = 1; i < N; ++i) {
        m_vSeeds[i] = 69069u * m_vSeeds[i - 1];
    }
    m_sIndex = N;
    m_uSeed = uSeed;
    m_numDrawn = 0;
    return ERR_SUCCESS;
}

// Continues the stream of another generator from the same point.
ErrCode MersenneTwister::cloneFrom(const MersenneTwister& objSrc) {
    for (int i = 0; i < N; ++i) {
        m_vSeeds[i] = objSrc.m_vSeeds[i];
    }
    m_sIndex = objSrc.m_sIndex;
    m_uSeed = objSrc.m_uSeed;
    m_numDrawn = objSrc.m_numDrawn;
    return ERR_SUCCESS;
}

// Twists all 624 words in place, each with its neighbour and the word M ahead.
void MersenneTwister::regenerate() {
    static const TSR_UInt32 s_tblMag[2] = {0u, MATRIX_A};
    TSR_UInt32* const s = m_vSeeds;
    TSR_UInt32 y;
    int k = 0;
    for (; k < N - M; ++k) {
        y = (s[k] & UPPER_MASK) | (s[k + 1] & LOWER_MASK);
        s[k] = s[k + M] ^ (y >> 1) ^ s_tblMag[y & 1u];
    }
    for (; k < N - 1; ++k) {
        y = (s[k] & UPPER_MASK) | (s[k + 1] & LOWER_MASK);
        s[k] = s[k + (M - N)] ^ (y >> 1) ^ s_tblMag[y & 1u];
    }
    y = (s[N - 1] & UPPER_MASK) | (s[0] & LOWER_MASK);
    s[N - 1] = s[M - 1] ^ (y >> 1) ^ s_tblMag[y & 1u];
    m_sIndex = 0;
}

// Tempers the next state word into an output, regenerating when used up.
MersenneTwister::TResultInt MersenneTwister::getNext() {
    if (m_sIndex >= N) {
        regenerate();
    }
    ++m_numDrawn;
    TSR_UInt32 y = m_vSeeds[m_sIndex++];
    y ^= (y >> TEMPERING_SHR_U);
    y ^= (y << TEMPERING_SHL_S) & TEMPERING_MASK_B;
    y ^= (y << TEMPERING_SHL_T) & TEMPERING_MASK_C;
    y ^= (y >> TEMPERING_SHR_L);
    return y;
}

}  // namespace Common
}  // namespace tessaro_ns
