#ifndef TESSARO_COMMON_CONFIGURED_TESSARO_H
#define TESSARO_COMMON_CONFIGURED_TESSARO_H

#include <cstdint>

// Fixed-width words used across the system: a colour channel or a byte of
// pixel data, the word of square sets and random numbers, and a count that
// no game can exhaust.
typedef std::uint8_t TSR_UInt8;
typedef std::uint32_t TSR_UInt32;
typedef std::uint64_t TSR_UInt64;

#endif
