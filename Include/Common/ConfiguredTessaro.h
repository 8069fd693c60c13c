#ifndef TESSARO_COMMON_CONFIGURED_TESSARO_H
#define TESSARO_COMMON_CONFIGURED_TESSARO_H

#include <cstdint>

// Fixed-width words used across the system: a colour channel or a byte of
// pixel data, and the word of square sets and random numbers.
typedef std::uint8_t TSR_UInt8;
typedef std::uint32_t TSR_UInt32;

#endif
