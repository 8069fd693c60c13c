/*
 * Tests the conversion between CSA position text and the board state in both directions. Writing
 * is compared with exact text, while reading goes through parseCsaPosition and back out as SFEN,
 * so that a whole position can be checked as one string. Bad input must be refused with a message
 * naming the fault and must leave the caller's move number alone.
 */
#include "Game/CsaPosition.h"

#include <gtest/gtest.h>

#include <string>

#include "Game/Sfen.h"
#include "Support/SfenFixture.h"

namespace {

using namespace tessaro_ns;

// Squares take three characters each, a sign with a two-letter piece code or " * " when empty, so
// the trailing spaces belong to the text. Rows run from file 5 to file 1, and the hand lines are
// written even when both hands are empty.
const char* const INITIAL_CSA =
    "P1-HI-KA-GI-KI-OU\n"
    "P2 *  *  *  * -FU\n"
    "P3 *  *  *  *  * \n"
    "P4+FU *  *  *  * \n"
    "P5+OU+KI+GI+KA+HI\n"
    "P+\n"
    "P-\n"
    "+\n";

// A failed parse is reported but does not stop the test, so pos starts zeroed to keep the SFEN
// written afterwards well defined. writeSfen gets no move number, which is why the expected texts
// end in 1.
std::string sfenOfCsa(const std::string& csa) {
    Game::SfenPosition pos = {};
    std::string error;
    EXPECT_TRUE(Game::parseCsaPosition(csa, pos, error)) << csa << ": " << error;
    return Game::writeSfen(pos.state, pos.turn);
}

TEST(CsaPositionTest, WritesRowsHandsAndSideToMove) {
    EXPECT_EQ(INITIAL_CSA, Game::writeCsaPosition(tessaro_test::stateOf(Game::INITIAL_SFEN), 0));
    EXPECT_EQ(
        "P1 *  * -OU *  * ,P2 *  *  *  *  * ,P3 * -HI *  *  * ,P4 *  *  *  *  * ,"
        "P5 *  * +OU *  * ,P+00HI00KA00KI00GI00FU,P-00KA00GI00FU,-",
        Game::writeCsaPositionLine(tessaro_test::stateOf("2k2/5/1r3/5/2K2 w RBGSPbsp 1"), 1));
}

TEST(CsaPositionTest, ReadsEveryFormOfAPosition) {
    // In the 00AL case black holds one pawn and the board has just the kings, so white receives
    // what remains of two of each piece: 2r2b2g2s and one pawn. In PI15HI the digits are file 1,
    // row 5, where the black rook starts.
    const struct {
        const char* what;
        std::string csa;
        const char* sfen;
    } s_tblCases[] = {
        {"the rows of a record", INITIAL_CSA, "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"one line with commas",
         Game::writeCsaPositionLine(tessaro_test::stateOf("2k2/5/1r3/5/2K2 w RBGSPbsp 1"), 1),
         "2k2/5/1r3/5/2K2 w RBGSPbsp 1"},
        {"squares without their spaces, trailing spaces cut",
         "P1-HI-KA-GI-KI-OU,P2****-FU,P3*****,P4+FU****,P5+OU+KI+GI+KA+HI,-",
         "rbsgk/4p/5/P4/KGSBR w - 1"},
        {"a record's header and comments read past",
         std::string("V2.2\nN+Black\nN-White\n$START_TIME:2026/12/22 06:30:00\n'a comment\n") +
             INITIAL_CSA,
         "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"PI: the initial position", "PI,+", "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"PI less a black rook, with it in white's hand", "PI15HI\nP-00HI\n-",
         "rbsgk/4p/5/P4/KGSB1 w r 1"},
        {"00AL: every piece on neither board nor hand",
         "P1 *  *  *  * -OU,P2 *  *  *  *  * ,P3 *  *  *  *  * ,P4 *  *  *  *  * ,"
         "P5+OU *  *  *  * ,P+00FU,P-00AL,+",
         "4k/5/5/5/K4 b P2r2b2g2sp 1"},
        {"pieces put on the board by P+ and P-, promoted ones too",
         "P1 *  *  *  * -OU,P2 *  *  *  *  * ,P3 *  *  *  *  * ,P4 *  *  *  *  * ,"
         "P5+OU *  *  *  * ,P+33RY,P-44TO,+",
         "4k/5/2+R2/1+p3/K4 b - 1"},
    };
    for (const auto& c : s_tblCases) {
        EXPECT_EQ(c.sfen, sfenOfCsa(c.csa)) << c.what;
    }
}

TEST(CsaPositionTest, RefusesBadTextNamingTheFault) {
    // Four valid rows ending in a comma, so that a case can append its own fifth row and reach the
    // statement under test.
    const std::string rows4 =
        "P1-HI-KA-GI-KI-OU,P2 *  *  *  * -FU,P3 *  *  *  *  * ,"
        "P4+FU *  *  *  * ,";
    const struct {
        std::string csa;
        const char* fault;
    } s_tblCases[] = {
        {"", "row P1 is missing"},
        {rows4 + "+", "row P5 is missing"},
        {rows4 + "P5+OU+KI+GI+KA", "'P5+OU+KI+GI+KA': the row has 4 squares, expected 5"},
        {rows4 + "P5+OU+KI+GI+KA+HI *", "the row has 6 squares"},
        {rows4 + "P5+OU+KI+GI+KA+XX,+", "unknown piece code 'XX'"},
        {rows4 + "P5+OU+KI+GI+KA+KY,+", "lances and knights are not part of this game"},
        {rows4 + "P5+OU+KI+GI+KA+HI", "the side to move is missing"},
        {rows4 + "P5+OU+KI+GI+KA+HI,+,-", "'-': the side to move is given twice"},
        {rows4 + "P4+FU *  *  *  * ,P5+OU+KI+GI+KA+HI,+", "'P4+FU *  *  *  *': the row is given"},
        {rows4 + "P6 *  *  *  *  * ", "the board has rows P1 to P5"},
        {rows4 + "P5+OU+KI+GI+KA+HI,+,+5453FU", "'+5453FU': a move or an ending"},
        {rows4 + "P5+OU+KI+GI+KA+HI,P+00OU,+", "'OU' cannot be held in hand"},
        {rows4 + "P5+OU+KI+GI+KA+HI,P+00TO,+", "'TO' cannot be held in hand"},
        {rows4 + "P5+OU+KI+GI+KA+HI,P+00F,+", "four characters each"},
        {rows4 + "P5+OU+KI+GI+KA+HI,P+66FU,+", "bad square '66'"},
        {"PI25HI,+", "square 25 holds no HI to take off"},
        {"PI,PI,+", "'PI' cannot follow rows or another 'PI'"},
        {rows4 + "P5+OU+KI+GI+KA+HI,P+00FU00FU,+", "too many pawns"},
        {"P1 *  *  *  *  * ,P2 *  *  *  *  * ,P3 *  *  *  *  * ,P4 *  *  *  *  * ,"
         "P5+OU *  *  *  * ,+",
         "white has no king"},
        {"P1 * X", "unexpected 'X'"},
        {"hello", "'hello': not a CSA position statement"},
    };
    for (const auto& c : s_tblCases) {
        Game::SfenPosition pos = {};
        // A value that a fresh or parsed position would not have by chance, so an overwrite during
        // a failed parse shows.
        pos.moveNumber = 7;
        std::string error;
        EXPECT_FALSE(Game::parseCsaPosition(c.csa, pos, error)) << c.csa;
        // The fault is looked for as a substring, since messages may also quote the offending
        // statement.
        EXPECT_NE(std::string::npos, error.find(c.fault)) << c.csa << ": " << error;
        EXPECT_EQ(7, pos.moveNumber) << "nothing of the position changes";
    }
}

}  // namespace
