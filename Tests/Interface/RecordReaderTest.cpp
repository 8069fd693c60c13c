/*
 * Checks that a game record survives being written as KIF or CSA text and read back, and that bad
 * text is refused with the number of the line at fault. Engine games supply the records for the
 * round trip, and one comparison routine checks each of them field by field after either format.
 * Hand-written texts cover notation that the writers need not produce, and a window-style session
 * with a reseed and a take-back covers the auto-save. In the played games actions and dice run in
 * parallel: the move at ply i has its die at index i. The state of the dice generator is kept as a
 * start seed, a number of draws and marks for later changes.
 */
#include "Interface/RecordReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/MersenneTwister.h"
#include "Engine/EngineBase.h"
#include "Interface/ControllerFixture.h"
#include "Interface/KifAutoSave.h"
#include "Interface/TurnRule.h"

namespace {

using namespace tessaro_ns;
using Interface::GameRecord;
using tessaro_test::ActionView;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;

// Plays a game between two levels from a position with automatic dice, up
// to a ply cap, and returns its record as a match keeps it.
GameRecord playGame(const std::string& sfen, const char* level, TSR_UInt32 seed, int maxPlies) {
    Engine::EngineBase::setTraceStream(nullptr);
    GameController gcCtrl;
    gcCtrl.setComputerEngine(Common::PLAYER_BLACK, level);
    gcCtrl.setComputerEngine(Common::PLAYER_WHITE, "level1");
    tessaro_test::loadPosition(gcCtrl, sfen);
    Common::MersenneTwister rndDice(seed);
    std::vector<TDiceValue> vDice;
    for (int ply = 0; ply < maxPlies; ++ply) {
        // A side in check gets 6 without a draw from rndDice, so the generator may have advanced
        // by fewer steps than there are plies.
        gcCtrl.setConstraint(Interface::rollTurnDie(gcCtrl, rndDice));
        ActionView actView = {};
        if (gcCtrl.computeBestAction(actView) != ERR_SUCCESS) {
            break;
        }
        // The die is kept only once an action was found, so dice and actions stay equally long
        // when the game ends. It must be read before playTurnAction, which passes the turn on with
        // the die unset.
        vDice.push_back(gcCtrl.getConstraint());
        Interface::playTurnAction(gcCtrl, actView);
    }
    GameRecord gRecord = {};
    Interface::collectGameRecord(gcCtrl, gRecord);
    // The name mixes a kanji, a space and ASCII, so the round trip also covers multi-byte text in
    // a header line.
    gRecord.names[0] = "黒 " + std::string(level);
    gRecord.names[1] = "level1";
    gRecord.dice = vDice;
    gRecord.startTime = "2026/12/24 10:30:00";
    gRecord.seed = seed;
    gRecord.flgAutoDice[0] = true;
    // Seeds 1 and 3 give false and seed 2 gives true, so white's flag is read back in both states
    // while black's stays true.
    gRecord.flgAutoDice[1] = seed % 2 == 0;
    // Of the seeds 1 to 3 only 3 turns a capped game into an aborted one. Seeds 1 and 2 leave it
    // running, so both endings can reach the writers.
    if (gRecord.ending == GameRecord::RECORD_RUNNING && seed % 3 == 0) {
        gRecord.ending = GameRecord::RECORD_ABORTED;
    }
    // The dice stream as a game with take-backs and new seeds leaves it: a
    // start further on, a new seed at move 3, its draws later, and a new
    // seed that starts with draws.
    gRecord.seedDraws = seed * 7;
    // The marks count plies from 0, so ply 2 is move 3. Their last ply is 5, and asking for more
    // than 6 actions makes sure that each mark belongs to a move that exists. The second mark
    // repeats seed 99 with 7 draws, which differs from a change of seed.
    if (seed == 2 && gRecord.actions.size() > 6) {
        gRecord.streamMarks = {{2, 99, 0}, {4, 99, 7}, {5, 1234567, 3}};
    }
    return gRecord;
}

// Compares two records field by field, with what as the label of a failure. The ASSERT lines on
// the sizes return from this function only, so the calling test goes on with its next record.
void expectSameRecord(const GameRecord& expected, const GameRecord& actual,
                      const std::string& what) {
    // The comparison covers the raw bytes of the whole state, so any padding counts as well as the
    // members.
    EXPECT_EQ(0, std::memcmp(&expected.startState, &actual.startState, sizeof expected.startState))
        << what;
    EXPECT_EQ(expected.startTurn, actual.startTurn) << what;
    // The loop below indexes both lists by the expected size, so a shorter actual list has to stop
    // the function here.
    ASSERT_EQ(expected.actions.size(), actual.actions.size()) << what;
    for (std::size_t i = 0; i < expected.actions.size(); ++i) {
        EXPECT_TRUE(GameController::isEquals(expected.actions[i], actual.actions[i]))
            << what << ": move " << i + 1;
    }
    EXPECT_EQ(expected.dice, actual.dice) << what;
    EXPECT_EQ(expected.names[0], actual.names[0]) << what;
    EXPECT_EQ(expected.names[1], actual.names[1]) << what;
    EXPECT_EQ(expected.startTime, actual.startTime) << what;
    EXPECT_EQ(expected.seed, actual.seed) << what;
    EXPECT_EQ(expected.seedDraws, actual.seedDraws) << what;
    ASSERT_EQ(expected.streamMarks.size(), actual.streamMarks.size()) << what;
    for (std::size_t i = 0; i < expected.streamMarks.size(); ++i) {
        EXPECT_EQ(expected.streamMarks[i].ply, actual.streamMarks[i].ply) << what;
        EXPECT_EQ(expected.streamMarks[i].seed, actual.streamMarks[i].seed) << what;
        EXPECT_EQ(expected.streamMarks[i].draws, actual.streamMarks[i].draws) << what;
    }
    EXPECT_EQ(expected.flgAutoDice[0], actual.flgAutoDice[0]) << what;
    EXPECT_EQ(expected.flgAutoDice[1], actual.flgAutoDice[1]) << what;
    EXPECT_EQ(expected.ending, actual.ending) << what;
}

// Games from the initial position and from diagrams (hands, white to
// move), ended by checkmate, by the cap and aborted: each KIF and CSA
// record reads back into the record it was written from.
TEST(RecordReaderTest, ReadsBackTheRecordsTheWritersWrite) {
    // A cap of 200 gives a game room to reach its end, while 9 and 12 cut it short and can leave
    // it running. With three seeds the six rows make 18 games, and each is read back from two
    // formats.
    const struct {
        const char* sfen;
        const char* level;
        int maxPlies;
    } s_tblGames[] = {
        {"rbsgk/4p/5/P4/KGSBR b - 1", "level3", 200},
        {"rbsgk/4p/5/P4/KGSBR b - 1", "level0", 200},
        {"rbsgk/4p/5/P4/KGSBR b - 1", "level2", 9},
        {"r1s1k/5/1B1bg/P4/K1S2 b Prg 1", "level3", 200},
        {"r1s1k/5/1B1bg/P4/K1S2 w Prg 1", "level1", 12},
        {"+B+B1gk/3sp/5/Pg+s2/K3R b R 1", "level2", 200},
    };
    int numMoves = 0;
    // Indexed directly by the ending of a record, so the values of that enumeration must lie
    // between 0 and 3.
    bool flgSeen[4] = {false, false, false, false};
    for (TSR_UInt32 seed = 1; seed <= 3; ++seed) {
        for (const auto& game : s_tblGames) {
            const GameRecord gRecord = playGame(game.sfen, game.level, seed, game.maxPlies);
            flgSeen[gRecord.ending] = true;
            numMoves += static_cast<int>(gRecord.actions.size());
            const std::string what =
                std::string(game.sfen) + " " + game.level + " seed " + std::to_string(seed);
            for (const bool flgKif : {true, false}) {
                const std::string text = flgKif ? Interface::writeKifRecord(gRecord)
                                                : Interface::writeCsaRecord(gRecord);
                GameRecord gRead = {};
                std::string error;
                ASSERT_TRUE(Interface::readGameRecord(text, gRead, error))
                    << what << (flgKif ? " KIF: " : " CSA: ") << error << "\n"
                    << text;
                expectSameRecord(gRecord, gRead, what + (flgKif ? " KIF" : " CSA"));
            }
        }
    }
    // Without a minimum of moves the round trips could pass on nearly empty games. The three
    // checks after it demand likewise that each of these endings really occurred.
    EXPECT_GT(numMoves, 200);
    EXPECT_TRUE(flgSeen[GameRecord::RECORD_CHECKMATE]);
    EXPECT_TRUE(flgSeen[GameRecord::RECORD_RUNNING]);
    EXPECT_TRUE(flgSeen[GameRecord::RECORD_ABORTED]);
}

// A record of another writer's habits: times after the moves, "王", CRLF
// line ends, comments, and a side left without a move outside check, who
// wins.
TEST(RecordReaderTest, ReadsMovesCapturesDropsAndPromotions) {
    // Black's rook goes from 15 to 12 and takes the pawn there, under die 1 for column 1. "同" then
    // means the square just reached, so white's king on 11 takes the rook on 12. The king was in
    // check, which is why its die is 6. Last, black drops the captured pawn on 34 under die 3.
    const std::string kif =
        "#KIF version=2.0 encoding=UTF-8\r\n"
        "# a comment\r\n"
        "開始日時：2026/12/24 10:00:00\r\n"
        "手合割：5五将棋\r\n"
        "先手：A\r\n"
        "後手：B\r\n"
        "手数----指手---------消費時間--\r\n"
        "   1 １二飛(15)   ( 0:01/00:00:01)\r\n"
        "*ダイス：1\r\n"
        "   2 同　王(11)   ( 0:02/00:00:02)\r\n"
        "*ダイス：6\r\n"
        "*an ordinary comment\r\n"
        "   3 ３四歩打   ( 0:01/00:00:03)\r\n"
        "*ダイス：3\r\n";
    GameRecord gRecord = {};
    std::string error;
    ASSERT_TRUE(Interface::readGameRecord(kif, gRecord, error)) << error;
    ASSERT_EQ(3u, gRecord.actions.size());
    const ActionView& actCapture = gRecord.actions[0];
    EXPECT_EQ(1, actCapture.xPlayNewCol);
    EXPECT_EQ(2, actCapture.yPlayNewRow);
    EXPECT_EQ(Common::FIELD_WHITE_PAWN, actCapture.fpCatch);
    EXPECT_EQ(Common::FIELD_BLACK_ROOK, gRecord.actions[1].fpCatch);
    EXPECT_EQ(Common::FIELD_WHITE_KING, gRecord.actions[1].fpMoved);
    EXPECT_EQ(Common::HAND_BLACK_PAWN, gRecord.actions[2].hpiDrop);
    EXPECT_EQ((std::vector<TDiceValue>{1, 6, 3}), gRecord.dice);
    EXPECT_EQ("A", gRecord.names[0]);
    // The text stops after a die with no ending line, which leaves the game running.
    EXPECT_EQ(GameRecord::RECORD_RUNNING, gRecord.ending);

    // Promotion and its refusal: a silver on 3b moving to 3a may do both.
    const std::string diagram =
        "#KIF version=2.0 encoding=UTF-8\n"
        "後手の持駒：なし\n"
        "  ５ ４ ３ ２ １\n"
        "+---------------+\n"
        "| ・ ・ ・ ・v玉|一\n"
        "| ・ ・ 銀 ・ ・|二\n"
        "| ・ ・ ・ ・ ・|三\n"
        "| ・ ・ ・ ・ ・|四\n"
        "| 玉 ・ ・ ・ ・|五\n"
        "+---------------+\n"
        "先手の持駒：金　歩二\n";
    for (const char* move : {"３一銀成(32)", "３一銀不成(32)"}) {
        GameRecord gPromote = {};
        ASSERT_TRUE(Interface::readGameRecord(diagram + "   1 " + move + "\n", gPromote, error))
            << move << ": " << error;
        ASSERT_EQ(1u, gPromote.actions.size());
        // Both move texts contain "成", so only the longer "不成" tells the refusal from the
        // promotion.
        const bool flgPromote = std::strstr(move, "不成") == nullptr;
        EXPECT_EQ(flgPromote ? Common::FIELD_BLACK_PR_SILVER : Common::FIELD_BLACK_SILVER,
                  gPromote.actions[0].fpAfter)
            << move;
        EXPECT_EQ(2, gPromote.startState.m_hcHands[1]) << "two pawns in black's hand";
    }

    // White's king on 1a has no move after the gold comes to 2c, and is not
    // in check: white wins.
    const std::string csa =
        "V2.2\n"
        "P1 *  *  *  * -OU\n"
        "P2 *  *  * +FU * \n"
        "P3 *  *  *  *  * \n"
        "P4 *  *  * +KI * \n"
        "P5+OU *  *  *  * \n"
        "P+\n"
        "P-\n"
        "+\n"
        "+2423KI,T3\n"
        "'die 2\n"
        "'no move outside check: white wins\n";
    GameRecord gNoMove = {};
    ASSERT_TRUE(Interface::readGameRecord(csa, gNoMove, error)) << error;
    // After the gold's move the king on 11 has three squares: the pawn on 22 covers 21, the gold
    // on 23 covers 12, and the same gold guards the pawn on 22 against capture. Neither piece
    // attacks 11 itself, so this is no checkmate.
    EXPECT_EQ(GameRecord::RECORD_NO_MOVE, gNoMove.ending);
    EXPECT_EQ((std::vector<TDiceValue>{2}), gNoMove.dice);
    // Its KIF record tells the ending in a comment only.
    const std::string kifNoMove = Interface::writeKifRecord(gNoMove);
    GameRecord gKif = {};
    ASSERT_TRUE(Interface::readGameRecord(kifNoMove, gKif, error)) << error << "\n" << kifNoMove;
    // The record read from CSA goes through KIF and must come back equal, so fields that the CSA
    // text never set have to keep their values too.
    expectSameRecord(gNoMove, gKif, kifNoMove);
}

// The window's auto-save after a new seed and a take-back: the reader
// finds the moves, their dice and where the dice stream stood.
TEST(RecordReaderTest, ReadsTheWindowsAutoSave) {
    GameController gcCtrl;
    tessaro_test::loadPosition(gcCtrl, Game::INITIAL_SFEN);
    Interface::KifAutoSave kifSave;
    kifSave.setAutoDice(Common::PLAYER_BLACK, true);
    kifSave.setAutoDice(Common::PLAYER_WHITE, false);
    kifSave.startGame(0);
    Common::MersenneTwister rndDice(424242);
    // These outputs are used up before setDiceStart, so the record has to carry 7 draws besides
    // the seed for the stream to be found again.
    for (int i = 0; i < 7; ++i) {
        rndDice.getNext();
    }
    kifSave.setDiceStart(rndDice);
    std::vector<TDiceValue> vDice;
    auto playRolled = [&](std::size_t pick) {
        // Taken before the move is played, this is the index from 0 of the coming move. The die is
        // stored under it afterwards, when the history is already one longer.
        const std::size_t ply = gcCtrl.getHistorySize();
        // The position of the stream must be noted before rollTurnDie advances it. In check
        // nothing is drawn, so there is nothing to note.
        if (gcCtrl.isCheckState(gcCtrl.getCurrentPlayer()) == BOOL_FALSE) {
            kifSave.noteDieDraw(ply, rndDice);
        }
        const TDiceValue die = Interface::rollTurnDie(gcCtrl, rndDice);
        gcCtrl.setConstraint(die);
        ActionViewList actList;
        gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, die, actList);
        ASSERT_FALSE(actList.empty());
        Interface::playTurnAction(gcCtrl, actList[pick % actList.size()]);
        kifSave.recordDie(ply, die);
        // Drops the dice of moves that were taken back. After six moves and two take-backs ply is
        // 4, so the six dice shrink to four before the new one is added.
        vDice.resize(ply);
        vDice.push_back(die);
    };
    for (std::size_t i = 0; i < 6; ++i) {
        // The new seed comes before the fourth move, so its mark carries ply 3 with no draws.
        if (i == 3) {
            rndDice.setSeedValue(98765);
        }
        playRolled(i);
    }
    // Each undone action is paired with a change of turn, so the side that made it is to move
    // again. The generator is not rewound: the outputs drawn for the undone moves stay used.
    for (int i = 0; i < 2; ++i) {
        gcCtrl.playBackward();
        gcCtrl.setPlayerToNext();
    }
    for (std::size_t i = 6; i < 9; ++i) {
        playRolled(i);
    }

    const std::string kif = kifSave.makeKifText(gcCtrl);
    GameRecord gRead = {};
    std::string error;
    ASSERT_TRUE(Interface::readGameRecord(kif, gRead, error)) << error << "\n" << kif;
    ActionViewList vHistory;
    gcCtrl.writeActionList(vHistory);
    ASSERT_EQ(vHistory.size(), gRead.actions.size());
    for (std::size_t i = 0; i < vHistory.size(); ++i) {
        EXPECT_TRUE(GameController::isEquals(vHistory[i], gRead.actions[i])) << i;
    }
    EXPECT_EQ(vDice, gRead.dice);
    EXPECT_EQ(424242u, gRead.seed);
    EXPECT_EQ(7u, gRead.seedDraws);
    // Moves 4, 5 and 6 took three outputs from seed 98765. After the take-back only move 4
    // remains, so replaying the kept moves would put the stream at 1 draw when it really stands at
    // 3. The second mark, at ply 4, records that jump.
    ASSERT_EQ(2u, gRead.streamMarks.size()) << kif;
    EXPECT_EQ(3u, gRead.streamMarks[0].ply);
    EXPECT_EQ(98765u, gRead.streamMarks[0].seed);
    EXPECT_EQ(0u, gRead.streamMarks[0].draws);
    EXPECT_EQ(4u, gRead.streamMarks[1].ply);
    EXPECT_EQ(98765u, gRead.streamMarks[1].seed);
    EXPECT_EQ(3u, gRead.streamMarks[1].draws);
    EXPECT_TRUE(gRead.flgAutoDice[0]);
    EXPECT_FALSE(gRead.flgAutoDice[1]);
}

// Each fault names its line.
TEST(RecordReaderTest, FaultsNameTheirLine) {
    const std::string head =
        "#KIF version=2.0 encoding=UTF-8\n"
        "手合割：5五将棋\n"
        "   1 １二飛(15)\n"
        "*ダイス：1\n";
    const std::string csaHead = "V2.2\nPI\n+\n+1512HI\n'die 1\n";
    const struct {
        std::string text;
        const char* error;
    } s_tblCases[] = {
        {head + "   2 ５一玉(11)\n", "line 5: '５一玉(11)' is not a legal move for white here"},
        {head + "   3 同　玉(11)\n", "line 5: move 3 where move 2 should be"},
        {head + "*ダイス：2\n", "line 5: a second die for move 1"},
        {head + "   2 同　玉(11)\n*ダイス：7\n", "line 6: the die must be 1 to 6, not 7"},
        {"#KIF version=2.0 encoding=UTF-8\n   1 １二飛(15)\n*ダイス：2\n",
         "line 3: die 2 does not allow move 1"},
        {head + "   2 同　桂(11)\n", "line 5: no 桂 in 5五将棋"},
        {head + "   2 同　象(11)\n", "line 5: an unknown piece"},
        {head + "   2 ９九玉(11)\n", "line 5: a move must start with its square"},
        {head + "   2 同　玉\n", "line 5: a board move must end with its origin"},
        {head + "   2 詰み\n",
         "line 5: the record says checkmate, but the side to move is not mated"},
        {head + "   2 中断\n   3 同　玉(11)\n", "line 6: a move after the end of the game"},
        {head + "先手：late\n", "line 5: a header line after the moves have started"},
        {head + "garbage\n", "line 5: cannot read 'garbage'"},
        {"#KIF version=2.0 encoding=Shift_JIS\n", "line 1: only UTF-8 records can be read"},
        {"手合割：平手\n", "line 1: the game must be 5五将棋, not 平手"},
        {"乱数シード：-3\n", "line 1: the seed must be a number 0 to 4294967295"},
        {"後手の持駒：なし\n| ・ ・ ・ ・v玉|一\n| ・ ・ 香 ・ ・|二\n",
         "line 3: no 香 in 5五将棋"},
        {"後手の持駒：なし\n| ・ ・ ・ ・v玉|一\n   1 ３一銀(32)\n",
         "line 3: the board diagram needs five rows"},
        {csaHead + "+5453FU\n", "line 6: it is white's move, not black's"},
        {csaHead + "-1112FU\n", "line 6: '-1112FU' is not a legal move for white here"},
        {csaHead + "-1112XX\n", "line 6: an unknown piece XX"},
        {csaHead + "-11\n", "line 6: a move must read as +5453FU"},
        {csaHead + "%TSUMI\n", "line 6: the record says checkmate"},
        {"V2.2\nP1-HI-KA-GI-KI-OU\n+\n", "line 3: bad position"},
        {"V2.2\n+5453FU\n", "line 2: cannot read '+5453FU'"},
        {"V2.2\n'seed 1\n", "line 2: the record holds no position"},
    };
    for (const auto& c : s_tblCases) {
        GameRecord gRecord = {};
        // A value that none of the texts contains. One case holds a valid seed line and fails
        // afterwards, so a reader that filled the caller's record while still parsing would leave
        // 1 here.
        gRecord.seed = 77;
        std::string error;
        EXPECT_FALSE(Interface::readGameRecord(c.text, gRecord, error)) << c.text;
        // Position 0 means that the message must begin with the expected text, so a case may give
        // only the start of a longer message.
        EXPECT_EQ(0u, error.find(c.error)) << c.text << "\ngot: " << error;
        EXPECT_EQ(77u, gRecord.seed) << "the record is left as it was";
    }
}

}  // namespace
