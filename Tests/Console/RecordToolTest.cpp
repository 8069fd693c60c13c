// End-to-end tests of the records the tool keeps: the KIF record and the
// new games of tessaro play, the record folders of tessaro match.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Game/Sfen.h"
#include "Support/KifDiceReplay.h"
#include "ToolRunner.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace {

using tessaro_test::linesOf;
using tessaro_test::readTextFile;
using tessaro_test::runTool;
using tessaro_test::scratchPath;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Lines;

// The numbered lines of a KIF record: its moves and its ending.
Lines kifMoveLines(const std::string& kif) {
    Lines vFound;
    for (const std::string& line : linesOf(kif)) {
        // Three leading blanks mark a numbered line, such as "   1 １二飛(15)"; headers and notes
        // like "*ダイス：6" begin otherwise. The size test drops a line that has nothing after its
        // number. An ending such as "   2 詰み" is numbered like a move and is returned too.
        if (line.size() > 4 && line.compare(0, 3, "   ") == 0) {
            vFound.push_back(line);
        }
    }
    return vFound;
}

// The search goes on one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa". The texts searched for in these tests do not overlap themselves.
size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Keeps two records of the same game side by side: the plain move list in m_record, which grows
// with each move, and the KIF file in m_kif, which is written anew from the current state of the
// game.
class RecordTool : public ::testing::Test {
protected:
    void SetUp() override {
        m_record = scratchPath("Kifu.txt");
        m_kif = scratchPath("game.kifu");
    }
    void TearDown() override {
        std::remove(m_record.c_str());
        std::remove(m_kif.c_str());
    }

    // Plays against the random player with manual dice, so the person's
    // die stays 6 and every move is recorded with it.
    ToolResult play(const std::string& input) {
        return runTool({"play", "--dice", "manual", "--engine", "level0", "--record", m_record,
                        "--kif", m_kif},
                       input);
    }

    std::string m_record;
    std::string m_kif;
};

TEST_F(RecordTool, PlayKeepsTheWholeGameAsKifAfterMovesAndUndo) {
    ToolResult res = play("1512\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    std::string kif = readTextFile(m_kif);
    // Position 0 means that the file starts with this text; a mere search would also accept it
    // further down.
    EXPECT_EQ(0u, kif.find("#KIF version=2.0 encoding=UTF-8\n開始日時：")) << kif;
    EXPECT_NE(std::string::npos,
              kif.find("\n手合割：5五将棋\n先手：Player\n後手：level0\n乱数シード：13579\n"
                       "乱数消費：0\n先手ダイス：手動\n後手ダイス：自動\n"));
    const Lines vMoves = kifMoveLines(kif);
    // The person's move and the reply. Quitting adds no numbered ending line, or there would be
    // three.
    ASSERT_EQ(2u, vMoves.size()) << kif;
    EXPECT_EQ("   1 １二飛(15)", vMoves[0]);
    EXPECT_NE(std::string::npos, kif.find("   1 １二飛(15)\n*ダイス：6\n   2 "));

    // The second run uses the same file, so an empty move list also shows that nothing of the
    // first run's game is left in it.
    res = play("1512\nundo\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(Lines(), kifMoveLines(readTextFile(m_kif))) << "rewritten after the undo";
}

TEST_F(RecordTool, PlayKifDiceReplayFromItsHeader) {
    // White is not in check after 5453, so it draws its die; the undo and
    // the die rolled by hand draw outputs that a replay does not.
    const ToolResult res = runTool({"play", "--seed", "424242", "--dice", "manual", "--engine",
                                    "level0", "--record", m_record, "--kif", m_kif},
                                   "5453\nundo\n5453\ndie\ndie 6\n2514\n5352\n2543\n3534\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const std::string kif = readTextFile(m_kif);
    EXPECT_NE(std::string::npos, kif.find("\n乱数シード：424242\n乱数消費：0\n")) << kif;
    const Lines vLines = linesOf(kif);
    size_t at = 0;
    // Looks for white's first move, the line numbered 2. The note on the random numbers used
    // stands right below it, hence the check of at + 1 before that line is read.
    while (at < vLines.size() && vLines[at].compare(0, 5, "   2 ") != 0) {
        ++at;
    }
    ASSERT_LT(at + 1, vLines.size()) << kif;
    // The reply to the first 5453 drew one number and the undo did not give it back. The reply to
    // the second 5453 therefore starts after one used number, while the header still says 0 for
    // the start of the game.
    EXPECT_EQ("*乱数消費：1", vLines[at + 1]) << "the die drawn for the move taken back";
    const tessaro_test::KifDiceReplay replay =
        tessaro_test::replayKifDice(kif, tessaro_ns::Game::INITIAL_SFEN);
    EXPECT_EQ("", replay.fault) << kif;
    // Makes sure that the replay had dice to compare. White answers five moves in this game, and a
    // reply made in check rolls no die, so the count is given as a lower bound.
    EXPECT_GE(replay.numRolled, 3) << kif;
}

TEST_F(RecordTool, PlayKeepsTheKifOfAGameAgainstAnOutsideEngine) {
    // The tool serves as its own outside engine: the text after "usi:" is a command line that
    // starts it a second time in its usi mode.
    const std::string engine = "usi:" + tessaro_test::toolCommandWord() + " usi";
    const ToolResult res = runTool(
        {"play", "--dice", "manual", "--engine", engine, "--record", m_record, "--kif", m_kif},
        "5453\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const std::string kif = readTextFile(m_kif);
    // The name as the engine's command line reached the tool (Windows drops
    // its quotes).
    EXPECT_NE(std::string::npos, kif.find("\n先手：Player\n後手：usi:")) << kif;
    const Lines vMoves = kifMoveLines(kif);
    ASSERT_EQ(2u, vMoves.size()) << kif;
    EXPECT_EQ("   1 ５三歩(54)", vMoves[0]);
}

// The first "new" has a board of three ranks and is refused, so the game under way goes on; the
// second one starts a position in which the drop on 12 mates at once. The game ends there, without
// a quit.
TEST_F(RecordTool, NewGameStartsFromAPositionAndSeparatesTheGamesInKifu) {
    const ToolResult res = play("1512\nnew 5/5/5 b - 1\nnew 4k/5/4G/5/K4 b G 1\ng*12\n");
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.out.find("Cannot start a new game: ")) << res.out;
    EXPECT_EQ(1u, countOf(res.out, "New game.\n"));
    EXPECT_EQ("Checkmate: White has no legal move. Black wins: you win.", linesOf(res.out).back());

    // The first game's two lines stay; the new game's follow an empty line.
    const Lines vRecord = linesOf(readTextFile(m_record));
    // Two lines of the first game, the empty line between the games and the mating drop.
    ASSERT_EQ(4u, vRecord.size());
    EXPECT_EQ("1512  R (x p) ", vRecord[0]);
    EXPECT_EQ("", vRecord[2]);
    EXPECT_EQ("G*12    (x--) ", vRecord[3]);

    const std::string kif = readTextFile(m_kif);
    // A game that does not begin from the opening position needs its board in the KIF. This is the
    // top rank, with white's king on file 1.
    EXPECT_NE(std::string::npos, kif.find("| ・ ・ ・ ・v玉|一\n")) << kif;
    // Unlike the plain record, the KIF holds the latest game only. The mate takes number 2 as if
    // it were a move, while the summary line counts one move.
    EXPECT_EQ(Lines({"   1 １二金打", "   2 詰み"}), kifMoveLines(kif));
    EXPECT_NE(std::string::npos, kif.find("\nまで1手で先手の勝ち\n"));
}

// A game left without a move keeps no line, and the next game's lines are
// still kept apart from the earlier game's.
TEST_F(RecordTool, AGameWithoutAMoveKeepsTheGamesApartInKifu) {
    const ToolResult res = play("1512\nnew\nnew\n5453\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const Lines vRecord = linesOf(readTextFile(m_record));
    // 1512 and its reply, one empty line, 5453 and its reply. Two "new" commands in a row still
    // give a single empty line, because the game between them had no move.
    ASSERT_EQ(5u, vRecord.size()) << readTextFile(m_record);
    EXPECT_EQ("1512  R (x p) ", vRecord[0]);
    EXPECT_EQ("", vRecord[2]);
    EXPECT_EQ("5453  P (x--) ", vRecord[3]);
}

TEST_F(RecordTool, PositionShowsTextsThatNewReadsBack) {
    const ToolResult res = play("1512\nposition\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    Lines vSfen;
    Lines vCsa;
    for (const std::string& line : linesOf(res.out)) {
        // The SFEN text shares its line with the prompt and so is searched for anywhere, while the
        // CSA text begins a line of its own. The offsets 6 and 5 are the lengths of "SFEN: " and
        // "CSA: ".
        const size_t atSfen = line.find("SFEN: ");
        if (atSfen != std::string::npos) {
            vSfen.push_back(line.substr(atSfen + 6));
        } else if (line.compare(0, 5, "CSA: ") == 0) {
            vCsa.push_back(line.substr(5));
        }
    }
    ASSERT_EQ(1u, vSfen.size()) << res.out;
    ASSERT_EQ(1u, vCsa.size());
    // Black's move and white's reply: move 3 is to be played.
    EXPECT_EQ(" b Pr 3", vSfen[0].substr(vSfen[0].size() - 7)) << vSfen[0];

    // Both texts start the same position again, black to move; a CSA
    // position has no move number, so its game counts from 1.
    const std::string sfenFromOne = vSfen[0].substr(0, vSfen[0].size() - 1) + "1";
    for (const std::string& command : {"new " + vSfen[0], "new csa " + vCsa[0]}) {
        const ToolResult again = play(command + "\nposition\nquit\n");
        ASSERT_EQ(0, again.status) << again.err;
        EXPECT_NE(std::string::npos, again.out.find("New game.\n")) << command << again.out;
        // The SFEN command must give back its text unchanged, move number 3 included; the CSA
        // command gives the same position numbered from 1.
        const std::string& sfen = command.compare(0, 7, "new csa") == 0 ? sfenFromOne : vSfen[0];
        EXPECT_EQ(1u, countOf(again.out, "SFEN: " + sfen + "\n")) << command << again.out;
    }
}

// Plays two moves with a KIF record that cannot be written: told once on
// standard error with the reason, the game goes on, exit status 1.
void expectKifFailureToldOnce(const std::string& record, const std::string& kif,
                              const std::string& reason) {
    // Move, undo and move again give the tool several occasions to save, so a message repeated on
    // each of them would show up in the counts.
    const ToolResult res = runTool(
        {"play", "--dice", "manual", "--engine", "level0", "--record", record, "--kif", kif},
        "1512\nundo\n1512\nquit\n");
    EXPECT_EQ(1, res.status) << kif << ": " << res.err;
    // The first count takes in any complaint of this kind, the second one the exact path and
    // reason. Together they show that the single message is the expected one.
    EXPECT_EQ(1u, countOf(res.err, "tessaro play: cannot ")) << kif << ": " << res.err;
    EXPECT_EQ(1u, countOf(res.err, " the record file '" + kif + "': " + reason +
                                       "; the game goes on without saving it\n"))
        << kif << ": " << res.err;
    // The failure belongs on standard error and must not break into the board and the prompts.
    EXPECT_EQ(std::string::npos, res.out.find("cannot write")) << res.out;
    EXPECT_EQ(2u, countOf(res.out, "You play 1512")) << kif;
}

// The reason is the system's error text for a missing folder, but the tool's own words when the
// path is itself a folder.
TEST_F(RecordTool, UnwritableKifIsToldOnceAndTheGameGoesOn) {
    const std::string folder = scratchPath("folder");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const struct {
        std::string kif;
        const char* reason;
    } s_tblCases[] = {
        {"no-such-folder/game.kifu", "No such file or directory"},
        {folder, "it is a folder"},
    };
    for (const auto& c : s_tblCases) {
        expectKifFailureToldOnce(m_record, c.kif, c.reason);
    }
    // This removal throws if the folder is not empty, so a temporary file left inside would fail
    // the test.
    std::filesystem::remove(folder);
}

#ifndef _WIN32
// A small file system of the test's own: a tmpfs mounted with options, or
// none when this machine does not allow it (mounting needs root).
class ScratchMount {
public:
    ScratchMount(const std::string& dir, const std::string& options) : m_dir(dir) {
        std::filesystem::create_directory(m_dir);
        const std::string command =
            "mount -t tmpfs -o " + options + " tmpfs '" + m_dir + "' 2>/dev/null";
        // The user is checked first, so the mount command does not run at all without root.
        // Callers have to ask isMounted() before they rely on the small size or the read-only
        // state, since otherwise the path is an ordinary folder.
        m_flgMounted = getuid() == 0 && std::system(command.c_str()) == 0;
    }
    // Unmounting has to come first: a mount point in use cannot be removed, and nothing can be
    // deleted from a read-only file system.
    ~ScratchMount() {
        if (m_flgMounted) {
            std::system(("umount '" + m_dir + "'").c_str());
        }
        std::filesystem::remove_all(m_dir);
    }
    bool isMounted() const { return m_flgMounted; }

private:
    std::string m_dir;
    bool m_flgMounted = false;
};

TEST_F(RecordTool, KifOnAFullOrReadOnlyFileSystemIsToldOnce) {
    ScratchMount mntFull(scratchPath("full"), "size=64k");
    ScratchMount mntReadOnly(scratchPath("readonly"), "ro,size=64k");
    if (!mntFull.isMounted() || !mntReadOnly.isMounted()) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    // Fills the file system up to its last byte.
    const std::string filler = scratchPath("full") + "/filler";
    {
        std::ofstream out(filler.c_str(), std::ios::binary);
        const std::string block(4096, 'x');
        // 64 blocks of 4096 bytes are 256 KiB, four times what the file system holds, so the loop
        // ends by a failed write. The flush after each block makes the failure show in the same
        // round instead of staying in the stream's buffer.
        for (int i = 0; i < 64 && out.good(); ++i) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            out.flush();
        }
    }
    expectKifFailureToldOnce(m_record, scratchPath("full") + "/game.kifu",
                             "No space left on device");
    expectKifFailureToldOnce(m_record, scratchPath("readonly") + "/game.kifu",
                             "Read-only file system");
}

// Opening a pipe for writing waits until someone reads from it, so the tool has to look at the
// kind of file first or the game would hang. A symbolic link is different: the record goes to the
// file it leads to, and the link itself stays.
TEST_F(RecordTool, KifPathThatIsNoRegularFileIsRefusedAndALinkIsFollowed) {
    const std::string fifo = scratchPath("fifo.kifu");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    expectKifFailureToldOnce(m_record, fifo, "it is not a regular file");
    // Saving through a temporary file that is then renamed would put a regular file in the place
    // of the pipe without any error.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "the pipe was replaced";
    std::remove(fifo.c_str());

    const std::string link = scratchPath("link.kifu");
    {
        std::ofstream out(m_kif.c_str());
        out << "an older record\n";
    }
    std::filesystem::create_symlink(m_kif, link);
    const ToolResult res = runTool(
        {"play", "--dice", "manual", "--engine", "level0", "--record", m_record, "--kif", link},
        "1512\nquit\n");
    EXPECT_EQ(0, res.status) << res.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The older text is gone and the two moves stand in the target, so the save went through the
    // link.
    EXPECT_EQ(2u, kifMoveLines(readTextFile(m_kif)).size()) << "the file the link leads to";
    std::remove(link.c_str());
}

// The first process number in a process's list of children; 0 for none.
pid_t firstChildOf(pid_t pid) {
    const std::string path =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    std::ifstream in(path.c_str());
    long child = 0;
    // A missing list and an empty one both give 0. Callers must test for that before they signal
    // the process: kill() with 0 would reach the whole process group, the test program included.
    return (in >> child) ? static_cast<pid_t>(child) : 0;
}

TEST_F(RecordTool, CtrlCWhileTheKifIsReplacedLeavesNoTemporaryFile) {
    if (std::system("command -v strace > /dev/null") != 0) {
        GTEST_SKIP() << "strace is needed to hold the tool inside a write";
    }
    const std::string input = scratchPath("input.txt");
    {
        // The input has no quit: after the move the tool meets the end of the file.
        std::ofstream out(input.c_str());
        out << "1512\n";
    }
    // strace holds back every write of the tool for a fifth of a second,
    // so that Ctrl-C comes while the record's temporary file is written.
    const std::string tool = TESSARO_TOOL;
    // The delay is in microseconds, so 200000 is the fifth of a second. The array only borrows the
    // characters of tool, m_record and m_kif, which therefore have to outlive the spawn call.
    const char* argv[] = {"strace",
                          "-f",
                          "-qq",
                          "-o",
                          "/dev/null",
                          "-e",
                          "trace=write",
                          "-e",
                          "inject=write:delay_exit=200000",
                          tool.c_str(),
                          "play",
                          "--dice",
                          "manual",
                          "--engine",
                          "level0",
                          "--record",
                          m_record.c_str(),
                          "--kif",
                          m_kif.c_str(),
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pidStrace = 0;
    ASSERT_EQ(0, posix_spawnp(&pidStrace, "strace", &actions, nullptr,
                              const_cast<char* const*>(argv), environ));
    posix_spawn_file_actions_destroy(&actions);
    const std::string tmp = m_kif + ".tmp";
    bool flgWriting = false;
    // Looks every 2 milliseconds, 5000 times at most, so it gives up after about ten seconds if
    // the file never appears. The delayed writes keep it in place long enough to be seen.
    for (int i = 0; i < 5000 && !flgWriting; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        flgWriting = std::filesystem::exists(tmp);
    }
    // The spawned process is strace and the tool is its child. The signal has to go to the tool,
    // as the test is about its own handling of Ctrl-C.
    const pid_t pidTool = firstChildOf(pidStrace);
    EXPECT_TRUE(flgWriting && pidTool > 0) << "the temporary file never showed";
    if (pidTool > 0) {
        kill(pidTool, SIGINT);
    }
    int status = 0;
    // strace ends after the tool it follows, so once this returns the clean-up is over and the
    // check below cannot come too early.
    waitpid(pidStrace, &status, 0);
    EXPECT_FALSE(std::filesystem::exists(tmp)) << "left behind by Ctrl-C";
    std::remove(tmp.c_str());
    std::remove(input.c_str());
}

// One record that cannot be written does not stop the match: game 1 is still saved, and the
// failure shows in status 1. With two games the index has one digit, hence game-0 and not game-00.
TEST(MatchRecordTool, RefusesAPipeInTheWayOfARecord) {
    const std::string dir = scratchPath("records");
    std::filesystem::create_directory(dir);
    const std::string fifo = dir + "/game-0.kifu";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const ToolResult res = runTool({"match", "level0", "level0", "--games", "2", "--kif-dir", dir});
    EXPECT_EQ(1, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.err.find("tessaro match: cannot write the record file '" +
                                              fifo + "': it is not a regular file\n"))
        << res.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/game-1.kifu"));
    std::filesystem::remove_all(dir);
}
#endif

TEST(MatchRecordTool, WritesOneRecordPerGameNamedByItsIndex) {
    const std::string dir = scratchPath("records");
    // Eleven games are enough to need two digits in the names. With two jobs the games may finish
    // out of order, so the names have to come from the index of the game and not from when it
    // ended.
    const ToolResult res = runTool({"match", "level1", "level0", "--games", "11", "--jobs", "2",
                                    "--kif-dir", dir, "--csa-dir", dir});
    ASSERT_EQ(0, res.status) << res.err;
    for (int i = 0; i < 11; ++i) {
        // Index 3 gives game-03 and index 10 gives game-10.
        const std::string stem = dir + "/game-" + (i < 10 ? "0" : "") + std::to_string(i);
        const std::string kif = readTextFile(stem + ".kifu");
        const std::string csa = readTextFile(stem + ".csa");
        EXPECT_EQ(0u, kif.find("#KIF version=2.0 encoding=UTF-8\n")) << stem;
        EXPECT_EQ(0u, csa.find("V2.2\n")) << stem;
        // Engine A plays black in even games; each game has its own seed.
        EXPECT_NE(std::string::npos, kif.find(i % 2 == 0 ? "先手：level1\n後手：level0\n"
                                                         : "先手：level0\n後手：level1\n"))
            << stem;
        // The seed of the match appears as it is in game 0 only; finding it in a later record
        // would mean that two games shared their dice.
        EXPECT_EQ(i == 0, kif.find("乱数シード：13579\n") != std::string::npos) << stem;
        const tessaro_test::KifDiceReplay replay =
            tessaro_test::replayKifDice(kif, tessaro_ns::Game::INITIAL_SFEN);
        EXPECT_EQ("", replay.fault) << stem << "\n" << kif;
        // At least one die must have been rolled, or the replay above would have had nothing to
        // compare.
        EXPECT_LT(0, replay.numRolled) << stem;
        std::remove((stem + ".kifu").c_str());
        std::remove((stem + ".csa").c_str());
    }
    // Removes the folder only when it is empty, which it is once the two files of each game are
    // gone.
    std::remove(dir.c_str());
}

// A regular file stands where the parent folder should be, so the folder cannot be made. This is
// refused with status 2, like a bad argument, whereas a single record that fails gives status 1.
TEST(MatchRecordTool, RefusesAFolderItCannotMake) {
    const std::string blocker = scratchPath("file");
    {
        std::ofstream out(blocker.c_str());
        out << "a file where the folder would go\n";
    }
    const ToolResult res =
        runTool({"match", "level0", "level0", "--games", "1", "--kif-dir", blocker + "/sub"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos,
              res.err.find("cannot make the record folder '" + blocker + "/sub'"))
        << res.err;
    std::remove(blocker.c_str());
}

}  // namespace
