#ifndef TESSARO_TESTS_ENGINE_ENGINE_TEST_SUPPORT_H
#define TESSARO_TESTS_ENGINE_ENGINE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Common/ActionView.h"
#include "Common/ViewBuffer.h"
#include "Engine/EngineBase.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Engine {
namespace test_support {

// A position as the game controller hands it to an engine.
struct Position {
    Common::ViewBuffer view;
    Game::BoardState::InternState state;
    PlayerIndex turn;
};

// Reads an SFEN text into a zero-filled snapshot; a malformed text fails the test.
inline std::unique_ptr<Position> positionOf(const std::string& sfen) {
    std::unique_ptr<Position> pos(new Position());
    std::memset(&pos->view, 0, sizeof(pos->view));
    Game::SfenPosition parsed;
    std::string error;
    EXPECT_TRUE(Game::parseSfen(sfen, parsed, error)) << sfen << ": " << error;
    pos->state = parsed.state;
    pos->turn = parsed.turn;
    Game::BoardState::copyToViewBuffer(parsed.state, pos->view);
    return pos;
}

// Writes an engine's answer as a USI move ("5d5c", "2b2a+", "G*1b").
inline std::string usiOf(const Common::ActionView& act) {
    Game::BoardState::ActionData data;
    Game::BoardState::encodeActionData(act, &data);
    return Game::writeUsiAction(data);
}

// An action record filled with a byte pattern, to see whether a call wrote it.
inline Common::ActionView untouchedAction() {
    Common::ActionView act;
    std::memset(&act, 0x5A, sizeof(act));
    return act;
}

inline bool isUntouched(const Common::ActionView& act) {
    const Common::ActionView ref = untouchedAction();
    return std::memcmp(&act, &ref, sizeof(act)) == 0;
}

// One decision and its whole trace: position, die, chosen move, trace text.
struct TraceCase {
    const char* sfen;
    int die;
    const char* move;
    const char* trace;
};

// Collects this thread's engine traces while it lives.
class TraceCapture {
public:
    TraceCapture() { EngineBase::setTraceStream(&m_out); }
    ~TraceCapture() { EngineBase::setTraceStream(&std::cerr); }
    std::string text() const { return m_out.str(); }
    void clear() { m_out.str(std::string()); }

private:
    std::ostringstream m_out;
};

// Owns an engine made by the factory.
struct EngineDeleter {
    void operator()(EngineBase* eng) const { EngineBase::destroyEngine(eng); }
};
typedef std::unique_ptr<EngineBase, EngineDeleter> EnginePtr;

inline EnginePtr makeEngine(const std::string& name) {
    return EnginePtr(EngineBase::createEngine(name));
}

// Asks an engine for its move and returns it in USI form, or "none".
inline std::string decide(EngineBase& eng, const Position& pos, int die) {
    Common::ActionView act = untouchedAction();
    const ErrCode rc = eng.computeBestAction(pos.view, pos.turn, die, act);
    return rc == ERR_SUCCESS ? usiOf(act) : "none";
}

}  // namespace test_support
}  // namespace Engine
}  // namespace tessaro_ns

#endif
