/*
 * Checks how a game becomes record text in the KIF and CSA formats and how that text reaches a
 * file. Most tests play listed moves through a controller, collect a record from it, and compare
 * the written text or its numbered lines. The file tests share a fixture that gives each test its
 * own path and removes it before and after. The dice tests build on both: moves are played under
 * rolled dice, the autosave object notes where the random stream stood, and a replay of the
 * finished text must reach the same dice. Move names, ending lines and file numbering are also
 * tested directly.
 */
#include "Interface/GameRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Interface/ControllerFixture.h"
#include "Interface/KifAutoSave.h"
#include "Interface/TurnRule.h"
#include "Support/KifDiceReplay.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace tessaro_ns;
using Interface::GameRecord;
using tessaro_test::ActionView;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;
typedef std::vector<std::string> Lines;

// Plays moves given in the game's coordinate notation ("5453", "3231+",
// "P*34") from a position, each one checked against the legal list.
void playMoves(GameController& gcCtrl, const std::string& sfen, const Lines& vMoves) {
    // Loading first gives each call a fresh game, so an empty move list simply sets up the
    // position.
    tessaro_test::loadPosition(gcCtrl, sfen);
    for (const std::string& move : vMoves) {
        ActionViewList actList;
        // The notation says nothing about dice, so the list is made without a die's restriction.
        gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, actList);
        const Lines vTexts = tessaro_test::moveTexts(gcCtrl, actList);
        size_t i = 0;
        // The texts are made from the list in its own order, so the index found here also selects
        // the matching record in actList.
        while (i < vTexts.size() && vTexts[i] != move) {
            ++i;
        }
        // A move that is not found leaves i at the size of the list. ASSERT then returns from this
        // helper only; the calling test goes on with the moves played so far.
        ASSERT_LT(i, vTexts.size()) << move << " is not legal in " << sfen;
        Interface::playTurnAction(gcCtrl, actList[i]);
    }
}

// Fills in what a controller cannot know, with fixed values so that the written text can be
// compared whole, then adds the start, moves and ending from the controller. Only black's dice are
// marked automatic; white's flag stays false from the empty initialiser, which the full record
// below shows as manual.
GameRecord recordOf(const GameController& gcCtrl) {
    GameRecord gRecord = {};
    gRecord.names[0] = "Black";
    gRecord.names[1] = "White";
    gRecord.startTime = "2026/12/22 06:30:00";
    gRecord.seed = 13579;
    gRecord.flgAutoDice[0] = true;
    Interface::collectGameRecord(gcCtrl, gRecord);
    return gRecord;
}

// The numbered lines of a KIF record: its moves and its ending.
Lines kifMoveLines(const std::string& kif) {
    Lines vFound;
    std::istringstream in(kif);
    std::string line;
    while (std::getline(in, line)) {
        // Three leading spaces pick out numbers of one digit. The diagram's column header starts
        // with two spaces and is passed over, and so would be a number indented by two, so keep
        // the games read through this helper below ten lines.
        if (line.size() > 4 && line.compare(0, 3, "   ") == 0) {
            vFound.push_back(line);
        }
    }
    return vFound;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream ifs(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << ifs.rdbuf();
    return out.str();
}

// The search resumes one byte after each hit, so overlapping occurrences count as well.
size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A path counts as existing when it can be opened for reading.
bool fileExists(const std::string& path) {
    return std::ifstream(path.c_str()).good();
}

TEST(GameRecordTest, WritesEachMoveInKifNotation) {
    // Each case gives a start position, the moves in coordinate text and the expected numbered
    // lines. The KIF lines put the origin in brackets after the piece, write a drop without one,
    // and replace the square by 同 when a move lands where the one before it did: 1512 and then
    // 1112 both end on 12.
    const struct {
        const char* what;
        const char* sfen;
        Lines moves;
        Lines kif;
    } s_tblCases[] = {
        {"pawn step", Game::INITIAL_SFEN, {"5453"}, {"   1 ５三歩(54)"}},
        {"capture, then a capture on the same square",
         Game::INITIAL_SFEN,
         {"1512", "1112"},
         {"   1 １二飛(15)", "   2 同　玉(11)"}},
        {"drop", "2k2/5/1r3/5/2K2 b BGSPbgsp 1", {"P*34"}, {"   1 ３四歩打"}},
        {"white drop after a black one",
         "2k2/5/1r3/5/2K2 b BGSPbgsp 1",
         {"G*44", "s*42"},
         {"   1 ４四金打", "   2 ４二銀打"}},
        {"silver promotes entering the far row",
         "k4/2S2/5/p4/4K b - 1",
         {"3231+"},
         {"   1 ３一銀成(32)"}},
        {"silver declines entering the far row",
         "k4/2S2/5/p4/4K b - 1",
         {"3231"},
         {"   1 ３一銀不成(32)"}},
        {"silver declines leaving the far row",
         "k1S2/5/5/p4/4K b - 1",
         {"3142"},
         {"   1 ４二銀不成(31)"}},
        {"pawn must promote: no choice, no mark declined",
         "k4/4P/5/5/4K b - 1",
         {"1211+"},
         {"   1 １一歩成(12)"}},
        {"white promotes on its far row", "k4/5/5/2s2/4K w - 1", {"3435+"}, {"   1 ３五銀成(34)"}},
        {"white bishop declines", "k4/5/5/b4/2K2 w - 1", {"5445"}, {"   1 ４五角不成(54)"}},
        {"dragon", "k4/5/1+R3/5/K4 b - 1", {"4342"}, {"   1 ４二龍(43)"}},
        {"horse", "k4/5/3+B1/5/K4 b - 1", {"2314"}, {"   1 １四馬(23)"}},
        {"promoted silver", "k4/5/2+S2/5/K4 b - 1", {"3332"}, {"   1 ３二成銀(33)"}},
        {"promoted pawn", "k4/5/5/4+P/K4 b - 1", {"1413"}, {"   1 １三と(14)"}},
    };
    for (const auto& c : s_tblCases) {
        // A new controller per case keeps the history of one case out of the record of the next.
        GameController gcCtrl;
        playMoves(gcCtrl, c.sfen, c.moves);
        EXPECT_EQ(c.kif, kifMoveLines(Interface::writeKifRecord(recordOf(gcCtrl)))) << c.what;
    }
}

TEST(GameRecordTest, WritesAFinishedGameFromADiagramInBothFormats) {
    GameController gcCtrl;
    // White drops a pawn on 53, then black's gold on 52 mates the king on 51; the silver on 43
    // covers the gold.
    playMoves(gcCtrl, "k4/5/1S3/5/4K w Gp 1", {"p*53", "G*52"});
    GameRecord gRecord = recordOf(gcCtrl);
    // One die per move: 6 belongs to the pawn drop and 5 to the gold drop.
    gRecord.dice = {6, 5};
    gRecord.seedDraws = 3;
    // The leading 1 counts moves from zero, so the new seed 2468 is written under the second move,
    // before that move's die. The header keeps the first seed, 13579, and its 3 draws.
    gRecord.streamMarks = {{1, 2468, 0}};
    ASSERT_EQ(GameRecord::RECORD_CHECKMATE, gRecord.ending);
    // White moves first here, so the turn line says 後手番 and the first move is white's. The ending
    // takes the next number, 3, while the summary counts the 2 moves really played.
    EXPECT_EQ(
        "#KIF version=2.0 encoding=UTF-8\n"
        "開始日時：2026/12/22 06:30:00\n"
        "後手の持駒：歩\n"
        "  ５ ４ ３ ２ １\n"
        "+---------------+\n"
        "|v玉 ・ ・ ・ ・|一\n"
        "| ・ ・ ・ ・ ・|二\n"
        "| ・ 銀 ・ ・ ・|三\n"
        "| ・ ・ ・ ・ ・|四\n"
        "| ・ ・ ・ ・ 玉|五\n"
        "+---------------+\n"
        "先手の持駒：金\n"
        "後手番\n"
        "先手：Black\n"
        "後手：White\n"
        "乱数シード：13579\n"
        "乱数消費：3\n"
        "先手ダイス：自動\n"
        "後手ダイス：手動\n"
        "手数----指手---------消費時間--\n"
        "   1 ５三歩打\n"
        "*ダイス：6\n"
        "   2 ５二金打\n"
        "*乱数シード変更：2468\n"
        "*ダイス：5\n"
        "   3 詰み\n"
        "まで2手で先手の勝ち\n",
        Interface::writeKifRecord(gRecord));
    // The same record in CSA: the lone "-" gives white the first turn and a drop comes from square
    // 00. Seeds, draws and dice have no moves of their own there and go into lines that start with
    // an apostrophe, which the format treats as comments.
    EXPECT_EQ(
        "V2.2\n"
        "N+Black\n"
        "N-White\n"
        "$START_TIME:2026/12/22 06:30:00\n"
        "'seed 13579\n"
        "'seed draws 3\n"
        "'dice black auto, white manual\n"
        "P1-OU *  *  *  * \n"
        "P2 *  *  *  *  * \n"
        "P3 * +GI *  *  * \n"
        "P4 *  *  *  *  * \n"
        "P5 *  *  *  * +OU\n"
        "P+00KI\n"
        "P-00FU\n"
        "-\n"
        "-0053FU\n"
        "'die 6\n"
        "+0052KI\n"
        "'reseed 2468\n"
        "'die 5\n"
        "%TSUMI\n",
        Interface::writeCsaRecord(gRecord));
}

TEST(GameRecordTest, NamesTheInitialPositionAndWritesEveryEnding) {
    GameController gcCtrl;
    playMoves(gcCtrl, Game::INITIAL_SFEN, {"5453"});
    GameRecord gRecord = recordOf(gcCtrl);
    const std::string kif = Interface::writeKifRecord(gRecord);
    // The opening position is named in one line instead of being drawn; the missing "|" below
    // confirms that no diagram was written.
    EXPECT_NE(std::string::npos, kif.find("\n手合割：5五将棋\n先手：Black\n")) << kif;
    EXPECT_EQ(std::string::npos, kif.find("|")) << kif;
    EXPECT_EQ(Lines({"   1 ５三歩(54)"}), kifMoveLines(kif)) << "a running game has no ending";

    gRecord.ending = GameRecord::RECORD_ABORTED;
    // The ending has a numbered line of its own, 2 after a single move, although the summary still
    // says 1 move.
    EXPECT_EQ(Lines({"   1 ５三歩(54)", "   2 中断"}),
              kifMoveLines(Interface::writeKifRecord(gRecord)));
    EXPECT_NE(std::string::npos, Interface::writeKifRecord(gRecord).find("\nまで1手で中断\n"));
    EXPECT_NE(std::string::npos, Interface::writeCsaRecord(gRecord).find("\n%CHUDAN\n"));

    // White, to move, lost off the board: the loss, its reason, the winner.
    const struct {
        GameRecord::Ending ending;
        // The two illegal endings share their KIF words and differ only in the CSA mark, where the
        // minus sign names white, the side at fault.
        const char* kifWord;
        const char* kifSummary;
        const char* csaEnd;
    } s_tblForfeits[] = {
        {GameRecord::RECORD_RESIGNED, "投了", "まで1手で先手の勝ち", "%TORYO"},
        {GameRecord::RECORD_TIME_UP, "切れ負け", "まで1手で時間切れにより先手の勝ち", "%TIME_UP"},
        {GameRecord::RECORD_ILLEGAL_MOVE, "反則負け", "まで1手で後手の反則負け", "%ILLEGAL_MOVE"},
        {GameRecord::RECORD_ILLEGAL_ACTION, "反則負け", "まで1手で後手の反則負け",
         "%-ILLEGAL_ACTION"},
    };
    gRecord.endNote = "white (usi:x) did what it did";
    for (const auto& c : s_tblForfeits) {
        // Only the ending changes from case to case. One move has been played, so white is to move
        // and is the loser each time.
        gRecord.ending = c.ending;
        const std::string kifLost = Interface::writeKifRecord(gRecord);
        // The order is fixed: the ending line, then the note behind an asterisk, then the summary.
        // Searching for them as one string also proves that nothing stands between them.
        EXPECT_NE(std::string::npos,
                  kifLost.find(std::string("\n   2 ") + c.kifWord +
                               "\n*white (usi:x) did what it did\n" + c.kifSummary + "\n"))
            << kifLost;
        const std::string csa = Interface::writeCsaRecord(gRecord);
        // In CSA the note comes before the end mark, not after it.
        EXPECT_NE(std::string::npos,
                  csa.find(std::string("\n'white (usi:x) did what it did\n") + c.csaEnd + "\n"))
            << csa;
    }
    gRecord.endNote.clear();

    // The side that cannot move outside check wins this game.
    GameController gcStuck;
    // No moves are played. White's king on 11 is not attacked, but the king on 23 covers 12 and 22
    // and the gold on 32 covers 21, so white cannot move.
    playMoves(gcStuck, "4k/2G2/3K1/5/5 w - 1", {});
    const GameRecord gStuck = recordOf(gcStuck);
    ASSERT_EQ(GameRecord::RECORD_NO_MOVE, gStuck.ending);
    EXPECT_NE(std::string::npos, Interface::writeKifRecord(gStuck).find("\nまで0手で後手の勝ち\n"));
}

TEST(GameRecordTest, CollectsTheStartBehindTheHistory) {
    GameController gcCtrl;
    playMoves(gcCtrl, "2k2/5/1r3/5/2K2 w BGSPbgsp 1", {"s*42", "P*34", "4233"});
    const GameRecord gRecord = recordOf(gcCtrl);
    // The record must give back the position that was loaded, with its hands and its turn,
    // although three moves have since changed the board and both hands.
    EXPECT_EQ("2k2/5/1r3/5/2K2 w BGSPbgsp 1",
              Game::writeSfen(gRecord.startState, gRecord.startTurn));
    EXPECT_EQ(3u, gRecord.actions.size());
    EXPECT_EQ(GameRecord::RECORD_RUNNING, gRecord.ending);
}

// Gives each test a file named after itself, so that tests do not meet in one file.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::string("record_") + info->name() + ".kifu";
        // Clears what an interrupted run may have left. The result is ignored because the file is
        // normally absent.
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    std::string m_path;
};

TEST_F(RecordFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    std::string error;
    // The first text is longer than the second, so writing over it without replacing the file
    // would leave its tail visible below.
    ASSERT_EQ(ERR_SUCCESS, Interface::saveRecordFile(m_path, "a longer first text\n", error));
    ASSERT_EQ(ERR_SUCCESS, Interface::saveRecordFile(m_path, "second\n", error));
    EXPECT_EQ("second\n", readFile(m_path));
    // The temporary file's name is the target's path with ".tmp" added.
    EXPECT_FALSE(fileExists(m_path + ".tmp"));
}

TEST_F(RecordFileTest, ReportsAFileThatCannotBeWrittenAndKeepsTheOldOne) {
    std::string error;
    const std::string missing = "no_such_folder_for_records/game.kifu";
    EXPECT_EQ(ERR_FILE_OPEN_ERROR, Interface::saveRecordFile(missing, "text", error));
    // The message quotes the path and ends with the system's reason for the failure.
    EXPECT_EQ("cannot write the record file '" + missing + "': No such file or directory", error);

    // A folder in the file's place: the temporary file is written, the
    // replacement is refused and the temporary file goes again.
    ASSERT_EQ(ERR_SUCCESS, Interface::saveRecordFile(m_path, "kept\n", error));
    EXPECT_EQ(ERR_FILE_OPEN_ERROR, Interface::saveRecordFile(".", "text", error));
    // The path "." with ".tmp" added gives "..tmp".
    EXPECT_FALSE(fileExists("..tmp"));
    EXPECT_EQ("kept\n", readFile(m_path));
}

#ifndef _WIN32
// What is at a path, without following a link.
char kindAt(const std::string& path) {
    struct stat st;
    // lstat describes a link itself, where stat would describe its target. Nothing at the path, or
    // a failing call, gives '-'.
    if (lstat(path.c_str(), &st) != 0) {
        return '-';
    }
    // Anything that is neither a link, a fifo nor a regular file gives '?', a folder among them.
    return S_ISLNK(st.st_mode) ? 'l' : S_ISFIFO(st.st_mode) ? 'p' : S_ISREG(st.st_mode) ? 'f' : '?';
}

TEST_F(RecordFileTest, RefusesWhatIsNotARegularFileAndFollowsALinkToOne) {
    // These extra paths are derived from the fixture's own, but the fixture removes only m_path,
    // so the test has to remove them itself at the end.
    const std::string fifo = m_path + ".fifo";
    const std::string toDevice = m_path + ".null";
    const std::string toNothing = m_path + ".dangling";
    const std::string toFile = m_path + ".link";
    // Opening a fifo for writing normally waits for a reader, and there is none here, so the save
    // has to look at the path's kind before opening it.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/null", toDevice.c_str()));
    ASSERT_EQ(0, symlink("no_such_record_file.kifu", toNothing.c_str()));
    std::string error;
    ASSERT_EQ(ERR_SUCCESS, Interface::saveRecordFile(m_path, "old\n", error));
    // The target is a relative name and is looked up from the link's folder. It works because link
    // and file are both in the working directory.
    ASSERT_EQ(0, symlink(m_path.c_str(), toFile.c_str()));

    const struct {
        // A reference member may hold the temporary string for "." because brace initialisation
        // keeps that temporary alive as long as the table.
        const std::string& path;
        const char* reason;
        char kind;
    } s_tblRefused[] = {
        {fifo, "it is not a regular file", 'p'},
        {toDevice, "it is not a regular file", 'l'},
        {toNothing, "it is a symbolic link to nothing that exists", 'l'},
        {std::string("."), "it is a folder", '?'},
    };
    for (const auto& c : s_tblRefused) {
        EXPECT_EQ(ERR_FILE_OPEN_ERROR, Interface::saveRecordFile(c.path, "text", error)) << c.path;
        EXPECT_EQ("cannot write the record file '" + c.path + "': " + c.reason, error);
        // The '?' of the folder row only means that its kind is not compared.
        if (c.kind != '?') {
            // A replacement by renaming would put a regular file in place of the fifo or link, and
            // the kind would change to 'f'.
            EXPECT_EQ(c.kind, kindAt(c.path)) << c.path << " was replaced";
        }
    }
    // Nor may the save create the missing file that the dangling link names.
    EXPECT_EQ('-', kindAt("no_such_record_file.kifu"));

    // A link to a regular file stays; the file it leads to is replaced.
    ASSERT_EQ(ERR_SUCCESS, Interface::saveRecordFile(toFile, "new\n", error)) << error;
    EXPECT_EQ('l', kindAt(toFile));
    // Read through the real path, not the link, to show that the new text went to the target.
    EXPECT_EQ("new\n", readFile(m_path));
    // A temporary file could have been made beside the target or beside the link, so both names
    // are checked.
    EXPECT_EQ('-', kindAt(m_path + ".tmp"));
    EXPECT_EQ('-', kindAt(toFile + ".tmp"));
    for (const std::string& path : {fifo, toDevice, toNothing, toFile}) {
        // Removing a link removes the link only, not the file it leads to.
        std::remove(path.c_str());
    }
}
#endif

TEST_F(RecordFileTest, AutoSaveFollowsMovesAndUndoAndStopsAfterAFailure) {
    GameController gcCtrl;
    Interface::KifAutoSave kifSave;
    kifSave.setFile(m_path);
    kifSave.startGame(0);
    playMoves(gcCtrl, Game::INITIAL_SFEN, {"5453"});
    // Moves count from 0 here, so this is the die of the first move, and it is written directly
    // under that move's line.
    kifSave.recordDie(0, 5);
    std::string error;
    ASSERT_TRUE(kifSave.save(gcCtrl, error)) << error;
    EXPECT_NE(std::string::npos, readFile(m_path).find("   1 ５三歩(54)\n*ダイス：5\n"));

    // Taken back and played again under another die: the old die is gone.
    gcCtrl.playBackward();
    // The turn is passed by hand because taking back leaves it unchanged. The autosave is not told
    // about the undo: it has to notice from the controller's shorter history that the die of move
    // 0 no longer belongs to a move.
    gcCtrl.setPlayerToNext();
    ASSERT_TRUE(kifSave.save(gcCtrl, error));
    EXPECT_EQ(Lines(), kifMoveLines(readFile(m_path)));
    EXPECT_EQ(std::string::npos, readFile(m_path).find("ダイス：5"));

    kifSave.setFile("no_such_folder_for_records/game.kifu");
    // The failed save reports false once and switches saving off. The next call returns true
    // without writing, so a caller is not told again after each move; setting a file switches
    // saving on again.
    EXPECT_FALSE(kifSave.save(gcCtrl, error));
    EXPECT_FALSE(kifSave.isSaving());
    EXPECT_TRUE(kifSave.save(gcCtrl, error)) << "told once: later saves do nothing";
    kifSave.setFile(m_path);
    EXPECT_TRUE(kifSave.isSaving());
}

// Plays a move of the controller's list under a die rolled as the window
// and the terminal game roll it, telling the record where the stream
// stood before the draw.
void playRolledMove(GameController& gcCtrl, Common::MersenneTwister& rndDice,
                    Interface::KifAutoSave& kifSave, size_t pick) {
    // Taken before the move is played, because playing lengthens the history and the die must be
    // filed under the move it was rolled for.
    const size_t ply = gcCtrl.getHistorySize();
    // A draw is noted only when the side to move is not in check, and before the roll, since
    // afterwards the stream has already moved on.
    if (gcCtrl.isCheckState(gcCtrl.getCurrentPlayer()) == BOOL_FALSE) {
        kifSave.noteDieDraw(ply, rndDice);
    }
    const TDiceValue die = Interface::rollTurnDie(gcCtrl, rndDice);
    gcCtrl.setConstraint(die);
    ActionViewList actList;
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, die, actList);
    // An empty list must stop here: the remainder below would otherwise divide by zero.
    ASSERT_FALSE(actList.empty());
    // The remainder wraps any pick into the list, so a varying pick gives varied moves that are
    // the same in each run.
    Interface::playTurnAction(gcCtrl, actList[pick % actList.size()]);
    kifSave.recordDie(ply, die);
}

TEST_F(RecordFileTest, AutoSaveDiceReplayFromTheHeaderAfterReseedAndUndo) {
    GameController gcCtrl;
    tessaro_test::loadPosition(gcCtrl, Game::INITIAL_SFEN);
    Interface::KifAutoSave kifSave;
    kifSave.setAutoDice(Common::PLAYER_BLACK, true);
    kifSave.setAutoDice(Common::PLAYER_WHITE, true);
    // The stream was drawn from before the game started.
    Common::MersenneTwister rndDice(424242);
    // Seven draws before the game mean that the header must give both the seed and the number of
    // draws to skip, 424242 and 7.
    for (int i = 0; i < 7; ++i) {
        rndDice.getNext();
    }
    kifSave.startGame(0);
    // The start is recorded after these draws and before the first roll, so the header describes
    // the stream as the first move finds it.
    kifSave.setDiceStart(rndDice);
    for (size_t i = 0; i < 3; ++i) {
        playRolledMove(gcCtrl, rndDice, kifSave, i);
    }
    // Reseeding between the third and fourth moves must leave a mark under the fourth, vMoves[3],
    // or a replay would go on with the old stream.
    rndDice.setSeedValue(98765);
    for (size_t i = 3; i < 6; ++i) {
        playRolledMove(gcCtrl, rndDice, kifSave, i);
    }
    // The dice of the two moves taken back stay drawn.
    for (int i = 0; i < 2; ++i) {
        // Two of the six moves go, leaving four. The random generator is not wound back, so the
        // next roll continues behind the dice of the moves taken back.
        gcCtrl.playBackward();
        gcCtrl.setPlayerToNext();
    }
    for (size_t i = 6; i < 9; ++i) {
        playRolledMove(gcCtrl, rndDice, kifSave, i);
    }

    const std::string kif = kifSave.makeKifText(gcCtrl);
    EXPECT_NE(std::string::npos, kif.find("\n乱数シード：424242\n乱数消費：7\n")) << kif;
    const Lines vMoves = kifMoveLines(kif);
    // Six moves less two, plus three more, make seven.
    ASSERT_EQ(7u, vMoves.size());
    EXPECT_NE(std::string::npos, kif.find(vMoves[3] + "\n*乱数シード変更：98765\n*ダイス："))
        << kif;
    // Since the reseed the dice of moves 4, 5 and 6 were drawn, and moves 5 and 6 were then taken
    // back. The new fifth move, vMoves[4], therefore starts after 3 draws, one more gap a replay
    // has to be told about.
    EXPECT_NE(std::string::npos, kif.find(vMoves[4] + "\n*乱数消費：3\n*ダイス：")) << kif;
    // The asterisk leaves out the two header lines, so exactly the reseed mark and the skipped
    // draws are counted.
    EXPECT_EQ(2u, countOf(kif, "*乱数"));
    const tessaro_test::KifDiceReplay replay = tessaro_test::replayKifDice(kif, Game::INITIAL_SFEN);
    EXPECT_EQ("", replay.fault) << kif;
    EXPECT_EQ(7, replay.numMoves);
    // All seven dice were rolled, so no move of this game was made without a draw.
    EXPECT_EQ(7, replay.numRolled);

    // The replay tells a header that does not start the stream.
    kifSave.setDiceStart(424242, 0);
    // The seed is still right but the 7 earlier draws are denied, so the replay must report a
    // fault. Without this check a replay that never complains would pass too.
    EXPECT_NE("",
              tessaro_test::replayKifDice(kifSave.makeKifText(gcCtrl), Game::INITIAL_SFEN).fault);
}

}  // namespace

namespace tessaro_ns {
namespace {

// A move record with the fields the KIF name reads.
Common::ActionView action(int fromCol, int fromRow, int toCol, int toRow, int moved, int after,
                          int drop = 0) {
    // Fields that are not set below stay zero, so tests need not care about display coordinates or
    // flags.
    Common::ActionView actView = {};
    actView.xPlayOldCol = fromCol;
    actView.yPlayOldRow = fromRow;
    actView.xPlayNewCol = toCol;
    actView.yPlayNewRow = toRow;
    actView.fpMoved = moved;
    actView.fpAfter = after;
    actView.hpiDrop = drop;
    return actView;
}

TEST(GameRecordTest, NamesAMoveWithoutItsOrigin) {
    using namespace Common;
    // Ends on 24. The same bishop move to 24 is named by its square without a previous move and by
    // 同 when this one is passed.
    const ActionView actPrev = action(5, 4, 2, 4, FIELD_BLACK_PAWN, FIELD_BLACK_PAWN);
    const struct {
        ActionView actView;
        // Null stands for no previous move.
        const ActionView* ptrPrev;
        // Promotion is read from the piece before and after: a black silver reaching 31 is 成 when
        // the piece changes and 不成 when it does not. The white rook ends on 54, short of white's
        // far row, and so gets no mark. A drop is told by its hand piece and has no origin.
        const char* expected;
    } cases[] = {
        {action(3, 5, 2, 4, FIELD_BLACK_BISHOP, FIELD_BLACK_BISHOP), nullptr, "２四角"},
        {action(3, 5, 2, 4, FIELD_BLACK_BISHOP, FIELD_BLACK_BISHOP), &actPrev, "同　角"},
        {action(4, 2, 3, 1, FIELD_BLACK_SILVER, FIELD_BLACK_PR_SILVER), nullptr, "３一銀成"},
        {action(4, 2, 3, 1, FIELD_BLACK_SILVER, FIELD_BLACK_SILVER), nullptr, "３一銀不成"},
        {action(5, 1, 5, 4, FIELD_WHITE_ROOK, FIELD_WHITE_ROOK), nullptr, "５四飛"},
        {action(0, 0, 3, 4, FIELD_EMPTY_SQUARE, FIELD_WHITE_PAWN, HAND_WHITE_PAWN), nullptr,
         "３四歩打"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Interface::writeKifMoveName(c.actView, c.ptrPrev));
    }
}

TEST(GameRecordTest, EndingLineNamesTheWinnerInTheRecordsWords) {
    // The side passed is the one to move at the end. Mated, it loses, so white here means that
    // black won; in the no-move case below the same side wins instead.
    EXPECT_EQ("まで40手で先手の勝ち", Interface::writeKifEndingLine(GameRecord::RECORD_CHECKMATE,
                                                                    40, Common::PLAYER_WHITE));
    EXPECT_EQ("まで7手で後手の勝ち",
              Interface::writeKifEndingLine(GameRecord::RECORD_CHECKMATE, 7, Common::PLAYER_BLACK));
    // A side without an action outside check wins.
    EXPECT_EQ("まで12手で後手の勝ち",
              Interface::writeKifEndingLine(GameRecord::RECORD_NO_MOVE, 12, Common::PLAYER_WHITE));
    EXPECT_EQ("まで3手で中断",
              Interface::writeKifEndingLine(GameRecord::RECORD_ABORTED, 3, Common::PLAYER_WHITE));
    // A running game has no ending line, so the text is empty.
    EXPECT_EQ("",
              Interface::writeKifEndingLine(GameRecord::RECORD_RUNNING, 3, Common::PLAYER_WHITE));
}

}  // namespace
// A new game's record takes the name with the next free number, so that
// the record at the name (another game's) is kept.
TEST(RecordFileNameTest, NumbersTheNameBeforeItsExtension) {
    const std::vector<std::string> vMade = {"numbered2-2.kifu", "numbered2-3.kifu"};
    for (const std::string& name : vMade) {
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // the names are searched.
        std::ofstream(name.c_str()) << "x";
    }
    const struct {
        const char* path;
        // A number counts only after a hyphen and directly before the extension. 9 goes on to 10,
        // while "a-b" and "match-1.2" have no such number and get "-2". The dot in the folder name
        // "dir.v1" does not start an extension. From "numbered2-2" the count goes on at 3, finds
        // it taken and gives 4.
        const char* next;
    } s_tblCases[] = {
        {"game.kifu", "game-2.kifu"},
        {"numbered2.kifu", "numbered2-4.kifu"},  // -2 and -3 are taken
        {"numbered2-2.kifu", "numbered2-4.kifu"},
        {"game-9.kifu", "game-10.kifu"},
        {"a-b.kifu", "a-b-2.kifu"},
        {"dir.v1/record", "dir.v1/record-2"},
        {"C:\\games\\match-1.2.kifu", "C:\\games\\match-1.2-2.kifu"},
    };
    for (const auto& c : s_tblCases) {
        EXPECT_EQ(c.next, Interface::nextRecordFileName(c.path)) << c.path;
    }
    // These files lie outside the fixture, so the test removes them itself; left behind, they
    // would take up numbers in later runs.
    for (const std::string& name : vMade) {
        std::remove(name.c_str());
    }
}

}  // namespace tessaro_ns
