/*
 * Checks what the engine levels share through their base: creation by name, destruction, a silent
 * answer when there is nothing to choose, repeatable choices, trace streams and candidate limits.
 * Several tests have an engine decide a position for a die value and compare the move or the trace
 * text with those of another run instead of with stored output. The trace stream and the candidate
 * limit are set through static calls, outside any engine, so a test that changes one must put it
 * back before the object it points to dies.
 */
#include "Engine/EngineBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "EngineLevel0.h"
#include "EngineLevel1.h"
#include "EngineLevel2.h"
#include "EngineLevel3.h"
#include "EngineLevel4.h"
#include "EngineLevel5.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::EnginePtr;
using test_support::isUntouched;
using test_support::makeEngine;
using test_support::positionOf;
using test_support::TraceCapture;
using test_support::untouchedAction;

// The loops over this table leave out level5, which only the factory test creates.
const char* const LEVEL_NAMES[] = {"level0", "level1", "level2", "level3", "level4"};
const char* const INITIAL = "rbsgk/4p/5/P4/KGSBR b - 1";
// Black's king alone: three candidates whose choice, for the random levels,
// depends on the very next words of the generator.
const char* const LONE_KINGS = "4k/5/5/5/K4 b - 1";

// Sends std::cerr into a string while it lives.
class CerrCapture {
public:
    CerrCapture() : m_old(std::cerr.rdbuf(m_buf.rdbuf())) {}
    // The old buffer goes back before m_buf is destroyed; otherwise later writes to std::cerr
    // would reach a dead buffer.
    ~CerrCapture() { std::cerr.rdbuf(m_old); }
    std::string text() const { return m_buf.str(); }

private:
    // Must stay declared before m_old, whose initialiser already hands this stream's buffer to
    // std::cerr.
    std::ostringstream m_buf;
    std::streambuf* m_old;
};

// Keeps what is written and where each flush fell.
class FlushRecorder : public std::streambuf {
public:
    std::string m_text;
    // Holds the length of m_text at the moment of a flush, so a flush right after "ab\n" is stored
    // as 3.
    std::vector<size_t> m_flushes;

protected:
    // No put area is ever set, so single characters arrive here and longer runs in xsputn; both
    // append to m_text, which keeps the lengths seen by sync exact.
    int_type overflow(int_type ch) override {
        if (ch != traits_type::eof()) {
            m_text += static_cast<char>(ch);
        }
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_text.append(text, static_cast<size_t>(count));
        return count;
    }
    int sync() override {
        m_flushes.push_back(m_text.size());
        return 0;
    }
};

// Compares the dynamic type for equality, so an engine of a class derived from T does not pass, as
// it would with dynamic_cast.
template <typename T>
bool isExactly(const EngineBase& eng) {
    return typeid(eng) == typeid(T);
}

TEST(EngineBaseTest, FactoryCreatesTheLevelANameDesignates) {
    struct NameCase {
        const char* name;
        bool (*isKind)(const EngineBase&);
    };
    const NameCase cases[] = {
        {"default", isExactly<EngineLevel3>}, {"level4", isExactly<EngineLevel4>},
        {"level3", isExactly<EngineLevel3>},  {"level2", isExactly<EngineLevel2>},
        {"level1", isExactly<EngineLevel1>},  {"level0", isExactly<EngineLevel0>},
        {"level5", isExactly<EngineLevel5>},
    };
    for (const NameCase& c : cases) {
        EnginePtr eng = makeEngine(c.name);
        ASSERT_NE(eng, nullptr) << c.name;
        EXPECT_TRUE(c.isKind(*eng)) << c.name << " made " << typeid(*eng).name();
    }
}

TEST(EngineBaseTest, UnknownNamesAreReportedAndRaised) {
    // Near misses of real names: wrong case, a trailing blank, a missing digit and the empty
    // string must all be refused, so matching is exact.
    for (const char* name : {"Level3", "level6", "", "default ", "level"}) {
        const std::string message = std::string("Invalid Engine Name [") + name + "]";
        TraceCapture trace;
        try {
            EngineBase::createEngine(name);
            ADD_FAILURE() << "no exception for [" << name << "]";
        } catch (const std::runtime_error& err) {
            EXPECT_EQ(err.what(), message);
        }
        EXPECT_EQ(trace.text(), message + "\n");
    }
}

TEST(EngineBaseTest, DestroyingLeavesANullPointer) {
    EngineBase* eng = nullptr;
    // Destroying a null pointer counts as success, and the pointer is taken by reference so that
    // the call can clear it.
    EXPECT_EQ(EngineBase::destroyEngine(eng), ERR_SUCCESS);
    EXPECT_EQ(eng, nullptr);

    eng = EngineBase::createEngine("level2");
    EXPECT_EQ(EngineBase::destroyEngine(eng), ERR_SUCCESS);
    EXPECT_EQ(eng, nullptr);
}

TEST(EngineBaseTest, NoOrOneCandidateIsAnsweredSilentlyWithoutADraw) {
    auto mated = positionOf("4k/5/p4/g4/K4 b - 1");
    auto stalemated = positionOf("4k/5/p1s2/5/K1g2 b - 1");
    // Only the silver may capture the rook on 3d: the die allows that alone.
    auto lone = positionOf("4k/5/5/2r2/KS3 b - 1");
    auto kings = positionOf(LONE_KINGS);
    for (const char* name : LEVEL_NAMES) {
        EnginePtr eng = makeEngine(name);
        TraceCapture trace;
        // Die 6 leaves every column open, so the error comes from the position having no legal
        // move and not from the roll.
        for (const auto* pos : {mated.get(), stalemated.get()}) {
            Common::ActionView act = untouchedAction();
            EXPECT_EQ(eng->computeBestAction(pos->view, pos->turn, 6, act), ERR_ILLEGAL_ACTION)
                << name;
            EXPECT_TRUE(isUntouched(act)) << name;
        }

        Common::ActionView act = untouchedAction();
        ASSERT_EQ(eng->computeBestAction(lone->view, lone->turn, 3, act), ERR_SUCCESS) << name;
        EXPECT_EQ(test_support::usiOf(act), "4e3d") << name;
        EXPECT_EQ(act.fpMoved, Common::FIELD_BLACK_SILVER);
        EXPECT_EQ(act.fpCatch, Common::FIELD_WHITE_ROOK);
        EXPECT_EQ(act.hpiDrop, Common::HAND_EMPTY_PIECE);
        EXPECT_EQ(act.fLegals, 0);
        // The OR of the four fields is zero only when each of them is zero.
        EXPECT_EQ(act.xDispNewCol | act.yDispNewRow | act.xDispOldCol | act.yDispOldRow, 0);
        EXPECT_EQ(trace.text(), "") << name;

        // The next choice is the one a fresh engine makes.
        const std::string after = decide(*eng, *kings, 6);
        const std::string afterTrace = trace.text();
        EnginePtr fresh = makeEngine(name);
        TraceCapture freshTrace;
        EXPECT_EQ(decide(*fresh, *kings, 6), after) << name;
        EXPECT_EQ(freshTrace.text(), afterTrace) << name;
    }
}

TEST(EngineBaseTest, RecreatingALevelRestartsItsChoices) {
    auto kings = positionOf(LONE_KINGS);
    auto initial = positionOf(INITIAL);
    for (const char* name : LEVEL_NAMES) {
        std::vector<std::string> runs[2];
        for (std::vector<std::string>& run : runs) {
            EngineBase* eng = EngineBase::createEngine(name);
            TraceCapture trace;
            // Die 6 leaves the lone king its three moves, 5d, 4d and 4e, while die 4 leaves the
            // two onto column 4. The order matters, since earlier draws decide which generator
            // words later ones get.
            for (int die : {6, 6, 4}) {
                run.push_back(decide(*eng, *kings, die));
            }
            for (int die : {1, 6, 3}) {
                run.push_back(decide(*eng, *initial, die));
            }
            // The trace goes in as the last entry, so the runs must agree in their output as well
            // as in their moves.
            run.push_back(trace.text());
            EngineBase::destroyEngine(eng);
        }
        EXPECT_EQ(runs[0], runs[1]) << name;
    }
}

TEST(EngineBaseTest, TracesGoToCerrUnlessTheThreadChoosesAStream) {
    auto initial = positionOf(INITIAL);
    EngineLevel3 eng;
    std::string expected;
    {
        TraceCapture trace;
        decide(eng, *initial, 6);
        expected = trace.text();
    }
    ASSERT_NE(expected, "");

    CerrCapture cerr;
    EXPECT_EQ(&EngineBase::traceStream(), &std::cerr);
    decide(eng, *initial, 6);
    EXPECT_EQ(cerr.text(), expected);

    // A null stream discards traces, including the message that createEngine writes before it
    // throws.
    EngineBase::setTraceStream(nullptr);
    decide(eng, *initial, 6);
    EXPECT_THROW(EngineBase::createEngine("nobody"), std::runtime_error);
    EngineBase::setTraceStream(&std::cerr);
    EXPECT_EQ(cerr.text(), expected) << "discarded traces reached std::cerr";

    std::thread other([] { EXPECT_EQ(&EngineBase::traceStream(), &std::cerr); });
    other.join();
}

TEST(EngineBaseTest, EveryTraceLineIsFlushedAsItEnds) {
    FlushRecorder recorder;
    std::ostream out(&recorder);
    EngineBase::setTraceStream(&out);
    auto initial = positionOf(INITIAL);
    for (const char* name : {"level2", "level3"}) {
        EnginePtr eng = makeEngine(name);
        decide(*eng, *initial, 6);
    }
    EXPECT_THROW(EngineBase::createEngine("level9"), std::runtime_error);
    // The stream must be reset while out is still alive, because the engine base keeps using the
    // pointer it was given.
    EngineBase::setTraceStream(&std::cerr);

    std::vector<size_t> lineEnds;
    for (size_t i = 0; i < recorder.m_text.size(); ++i) {
        if (recorder.m_text[i] == '\n') {
            // One past the newline, to match the length a flush records: "ab\ncd\n" gives 3 and 6.
            lineEnds.push_back(i + 1);
        }
    }
    // Without this floor, two empty lists would compare equal and prove nothing.
    EXPECT_GT(lineEnds.size(), 20u);
    EXPECT_EQ(recorder.m_flushes, lineEnds);
}

TEST(EngineBaseTest, EachThreadWritesOnlyToItsOwnStream) {
    const char* const sfens[] = {INITIAL, "rbsgk/4p/5/P4/KGSBR w - 1",
                                 "1b2k/2R1s/K3p/P1g1B/2R2 w GS 20"};
    const int rounds = 5;
    std::string expected[3];
    for (int i = 0; i < 3; ++i) {
        EngineLevel3 eng;
        TraceCapture trace;
        decide(eng, *positionOf(sfens[i]), 6);
        for (int r = 0; r < rounds; ++r) {
            // One decision's trace is repeated for all rounds, which relies on this level tracing
            // the same text whenever it decides the same position.
            expected[i] += trace.text();
        }
    }

    std::string got[3];
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop changes it while workers run; each
        // worker writes only its own slot of got, which is read after the joins.
        workers.emplace_back([&, i] {
            auto pos = positionOf(sfens[i]);
            EnginePtr eng = makeEngine("default");
            TraceCapture trace;
            for (int r = 0; r < rounds; ++r) {
                decide(*eng, *pos, 6);
            }
            got[i] = trace.text();
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i], expected[i]) << sfens[i];
    }
}

// The decoded legal actions of a position named by their USI text.
std::vector<Common::ActionView> movesOf(const test_support::Position& pos,
                                        const std::vector<std::string>& vTexts) {
    Game::BoardState::ActionList vLegal;
    // The list is built with 0 in place of a die value, so moves off the rolled column can be
    // named too, such as 1e1d in the die 5 case.
    Game::BoardState::makeLegalActionList(pos.state, pos.turn, 0, vLegal);
    std::vector<Common::ActionView> vMoves;
    for (const Game::BoardState::ActionData& actData : vLegal) {
        for (const std::string& text : vTexts) {
            if (Game::writeUsiAction(actData) == text) {
                Common::ActionView actView;
                Game::BoardState::decodeActionData(actData, &actView);
                vMoves.push_back(actView);
            }
        }
    }
    // Catches a text that matches no legal move. The result follows the order of the legal list,
    // not that of vTexts.
    EXPECT_EQ(vTexts.size(), vMoves.size());
    return vMoves;
}

// Holds a candidate limit for this thread while it lives.
class LimitScope {
public:
    explicit LimitScope(const std::vector<Common::ActionView>* ptrMoves) {
        EngineBase::setCandidateLimit(ptrMoves);
    }
    // Clears the limit instead of restoring an earlier one, so an inner scope would also end the
    // limit of an outer one.
    ~LimitScope() { EngineBase::setCandidateLimit(nullptr); }
};

TEST(EngineBaseTest, CandidateLimitKeepsTheChoiceToTheNamedMovesTheDieAllows) {
    TraceCapture quiet;
    const std::unique_ptr<test_support::Position> pos = positionOf(INITIAL);
    const struct {
        int die;
        std::vector<std::string> vLimit;
        std::vector<std::string> vExpected;  // the moves the answer may be
    } s_tblCases[] = {
        // Two named moves, every die face allowing both.
        {6, {"5d5c", "3e4d"}, {"5d5c", "3e4d"}},
        // One named move among several of the die's column: that one.
        {4, {"3e4d"}, {"3e4d"}},
        // Named moves off the die's column leave the die's moves.
        {5, {"1e1d"}, {"2e5b", "5d5c"}},
    };
    for (const char* level : LEVEL_NAMES) {
        for (const auto& c : s_tblCases) {
            const std::vector<Common::ActionView> vLimit = movesOf(*pos, c.vLimit);
            EnginePtr eng = makeEngine(level);
            // Declared after vLimit, so the limit is lifted before the vector it points to is
            // destroyed.
            LimitScope scope(&vLimit);
            const std::string move = decide(*eng, *pos, c.die);
            EXPECT_NE(c.vExpected.end(), std::find(c.vExpected.begin(), c.vExpected.end(), move))
                << level << " die " << c.die << " chose " << move;
        }
    }
    // Lifted, the limit no longer applies.
    EXPECT_EQ(nullptr, EngineBase::candidateLimit());
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
