#ifndef TESSARO_TESTS_SFEN_FIXTURE_H
#define TESSARO_TESTS_SFEN_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace tessaro_test {

// Reads a position the test names as SFEN text, as written: the rules and
// the controller take positions no game reaches too. A malformed text fails
// the test.
inline tessaro_ns::Game::SfenPosition positionOf(const std::string& sfen) {
    tessaro_ns::Game::SfenPosition pos = {};
    std::string error;
    EXPECT_TRUE(tessaro_ns::Game::parseSfenLayout(sfen, pos, error)) << sfen << ": " << error;
    return pos;
}

inline tessaro_ns::Game::BoardState::InternState stateOf(const std::string& sfen) {
    return positionOf(sfen).state;
}

}  // namespace tessaro_test

#endif
