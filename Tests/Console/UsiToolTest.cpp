// End-to-end tests of tessaro usi, and of outside USI engines in match and
// play: the tool itself through the protocol everywhere, and natively
// Debian's fairy-stockfish and small scripts that misbehave.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "ToolRunner.h"

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#endif

namespace {

using tessaro_test::linesOf;
using tessaro_test::runTool;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Args;

// The tool as an outside engine of itself.
std::string selfEngine() {
    // What follows "usi:" is a command line, so the path is a quoted word and the last "usi" is
    // the argument that starts the protocol.
    return "usi:" + tessaro_test::toolCommandWord() + " usi";
}

// The JSON object of a match without what depends on time and names.
std::string resultsOnly(const std::string& json) {
    // The pattern takes the comma before the key as well, so the rest still reads as one list:
    // {"a": 1, "jobs": 2} becomes {"a": 1}.
    const std::string noTime = std::regex_replace(
        json, std::regex(", \"(seconds|games_per_second|jobs)\": [0-9.e+-]+"), "");
    // The same engine appears as level3 in one match and as its command line in the other, so the
    // names are blanked before the comparison.
    return std::regex_replace(noTime, std::regex("\"name\": \"[^\"]*\""), "\"name\": \"\"");
}

// Finds the first whole number stored under a key, at whatever depth of the JSON text it stands;
// of a fraction it would return the digits before the point.
long long jsonNumber(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) {
        // A missing key gives -1, so a check that expects 0 fails instead of passing unseen.
        return -1;
    }
    return std::stoll(m[1].str());
}

TEST(UsiTool, AnswersAScriptedSession) {
    // The whole session is written in advance, so the tool has to read on by itself while it
    // searches. The go after quit must bring no answer.
    const std::string input =
        "usi\n"
        "isready\n"
        "usinewgame\n"
        "position startpos\n"
        "go btime 0 wtime 0 byoyomi 1000\n"
        // Only one move lands on column 2.
        "setoption name Die value 2\n"
        "go\n"
        // Two of the four moves onto column 4 are named, one of them lands there.
        "setoption name die value 4\n"
        "go searchmoves 3e4d 5d5c\n"
        // An infinite search answers on stop, not before.
        "position sfen rbsgk/4p/5/P4/KGSBR b - 1 moves 5d5c 1b1c\n"
        "go infinite\n"
        "isready\n"
        "stop\n"
        "stop\n"
        // In check the die allows every move: not only 1e2e onto column 2.
        "setoption name Die value 2\n"
        "position sfen k4/5/5/4r/4K b - 1\n"
        "go\n"
        "setoption name Level value level0\n"
        "setoption name Die value 6\n"
        "position sfen k4/5/4p/4g/4K b - 1\n"
        "go\n"
        "quit\n"
        "go\n";
    const ToolResult res = runTool({"usi"}, input);
    EXPECT_EQ(0, res.status);
    EXPECT_EQ("", res.err);
    // The bestmove lines follow the order of the go commands. The readyok after 3e4d comes while
    // the infinite search runs, and the bestmove after it belongs to the first stop; the second
    // stop prints nothing. In the check position 1e1d takes the rook although it lands on column 1
    // and the die shows 2. The last position is mate, so even level0 resigns.
    EXPECT_EQ(
        "id name Tessaro\n"
        "id author the Tessaro developers\n"
        "option name Level type combo default level3 var level0 var level1 var level2 var "
        "level3 var level4 var level5\n"
        "option name Die type spin default 6 min 1 max 6\n"
        "usiok\n"
        "readyok\n"
        "bestmove 2e4c\n"
        "bestmove 3e2d\n"
        "bestmove 3e4d\n"
        "readyok\n"
        "bestmove 2e4c\n"
        "bestmove 1e1d\n"
        "bestmove resign\n",
        res.out);
}

TEST(UsiTool, BadCommandsGetAnInfoStringAndChangeNothing) {
    // The rows are sent in this order in one session, so a line that did change something would
    // also show in the answers after it. In the first row 5d5c is legal and only the second move
    // fails: the position must not be left half played.
    const struct {
        const char* line;
        const char* message;
    } s_tblCases[] = {
        {"position startpos moves 5d5c 9z9z", "move 2 '9z9z' is not legal in that position"},
        {"position startpos moves 1a1b", "move 1 '1a1b' is not legal"},
        {"position sfen rbsgk/4p/5/P4/KGSBR x - 1", "bad position: the side to move"},
        {"position sfen", "bad position"},
        {"position", "position needs 'startpos' or 'sfen SFEN'"},
        {"position startpos 5d5c", "position needs"},
        {"setoption name Level value Level3", "Level must be one of level0 to level5"},
        {"setoption name Die value 7", "Die must be 1 to 5 (a column) or 6 (any move), not '7'"},
        {"setoption name Die", "Die must be"},
        {"setoption Die 3", "setoption needs 'name NAME [value VALUE]'"},
        {"setoption name Hash value 16", "unknown option 'Hash'"},
        {"go depth", "go: 'depth' needs a whole number"},
        {"go searchmoves 5c5a", "searchmoves: '5c5a' is not a legal move here"},
        {"hello world", "unknown command 'hello'"},
        {"\x01\xfe\xff", "unknown command"},
    };
    // The baseline: black's answer after 5d5c 1b1c with the die on column 4.
    std::string input = "setoption name Die value 4\nposition startpos moves 5d5c 1b1c\ngo\n";
    // Each line is followed by a go, unless it is one.
    for (const auto& c : s_tblCases) {
        // The bad go lines are expected to complain and still answer, so a second go after them
        // would bring one bestmove too many.
        input += std::string(c.line) + (std::string(c.line).find("go ") == 0 ? "\n" : "\ngo\n");
    }
    const ToolResult res = runTool({"usi"}, input);
    EXPECT_EQ(0, res.status);
    const std::vector<std::string> vLines = linesOf(res.out);
    ASSERT_FALSE(vLines.empty());
    // The default level 3 draws nothing at random, so the same position and die must give this
    // answer each time.
    const std::string baseline = vLines[0];
    EXPECT_EQ(0u, baseline.find("bestmove ")) << baseline;
    std::size_t i = 1;
    for (const auto& c : s_tblCases) {
        // Ends the test before vLines[i] could be read past its end when the tool stopped early.
        ASSERT_LT(i, vLines.size()) << c.line;
        EXPECT_EQ(0u, vLines[i].find("info string ")) << c.line << " -> " << vLines[i];
        EXPECT_NE(std::string::npos, vLines[i].find(c.message)) << vLines[i];
        // A command may explain itself in more than one info string; the first must hold the
        // expected message, the others are skipped.
        while (i < vLines.size() && vLines[i].find("info string ") == 0) {
            ++i;
        }
        ASSERT_LT(i, vLines.size()) << c.line;
        EXPECT_EQ(baseline, vLines[i]) << "after " << c.line;
        ++i;
    }
    // No line may be left over, such as a second answer to one go.
    EXPECT_EQ(vLines.size(), i);
}

// Level 5 reports each finished depth and its chance of winning before
// the answer, and searches go's node count alike every time.
TEST(UsiTool, Level5ReportsItsSearchAndItsWinRate) {
    const std::string input =
        "setoption name Level value level5\n"
        "position startpos\n"
        "go nodes 3000\n"
        "go nodes 3000\n"
        "go movetime 30\n"
        "quit\n";
    const ToolResult res = runTool({"usi"}, input);
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> vLines = linesOf(res.out);
    // The moves after pv are board moves with an optional promotion, such as 5d5c+, or drops, such
    // as P*3c; at least one is required.
    const std::regex depthLine(
        "info depth [0-9]+ score cp -?[0-9]+ nodes [0-9]+ time [0-9]+ pv"
        "( [1-5][a-e][1-5][a-e]\\+?| [PSGBR]\\*[1-5][a-e])+");
    // Splits the output at each bestmove. A new group opens after every answer, so three go
    // commands give four groups, the last one empty when quit prints nothing.
    std::vector<std::vector<std::string>> answers(1);
    for (const std::string& line : vLines) {
        answers.back().push_back(line);
        if (line.rfind("bestmove ", 0) == 0) {
            answers.emplace_back();
        }
    }
    ASSERT_EQ(4u, answers.size()) << res.out;
    for (std::size_t a = 0; a < 3; ++a) {
        const std::vector<std::string>& lines = answers[a];
        // The smallest answer is one depth line, the win rate and the bestmove.
        ASSERT_GE(lines.size(), 3u) << res.out;
        // The last two lines of a group are the win rate and the answer, so only the lines before
        // them must be depth lines. The sum i + 2 avoids a subtraction from an unsigned size.
        for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
            EXPECT_TRUE(std::regex_match(lines[i], depthLine)) << lines[i];
        }
        EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                     std::regex("info string winrate 0\\.[0-9][0-9]")))
            << lines[lines.size() - 2];
        // The answer is the first move of the last line.
        const std::string& last = lines[lines.size() - 3];
        // The four characters of " pv " are skipped, so at points to the first move. If that move
        // is the only one, find returns npos and substr runs to the end of the line: "pv 5d5c"
        // gives 5d5c.
        const std::size_t at = last.find(" pv ") + 4;
        EXPECT_EQ(lines.back(), "bestmove " + last.substr(at, last.find(' ', at) - at));
    }
    // The node limit fixes everything but the time the search took.
    for (std::size_t a = 0; a < 2; ++a) {
        // Only the two searches with a node limit are compared; how far the one with movetime gets
        // depends on the machine.
        for (std::string& line : answers[a]) {
            line = std::regex_replace(line, std::regex(" time [0-9]+ "), " ");
        }
    }
    // The second search must repeat the first line for line, so nothing the first one leaves
    // behind may change the depths, scores, node counts or moves of the next.
    EXPECT_EQ(answers[0], answers[1]);
}

// At 2000 positions level 5 finishes depth 1 with 2b1a and finds 3b3c in
// the depth the limit cuts short: that depth is reported too, so the last
// line leads with the answer.
TEST(UsiTool, Level5ReportsTheCutDepthThatChangedItsAnswer) {
    const ToolResult res = runTool({"usi"},
                                   "setoption name Level value level5\n"
                                   "position sfen 2g2/2sk1/r3p/B1G2/K2BR w sp 18\n"
                                   "go nodes 2000\n"
                                   "quit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> vLines = linesOf(res.out);
    // Two depth lines, the win rate and the answer make four; with fewer, the cut depth was not
    // reported.
    ASSERT_GE(vLines.size(), 4u) << res.out;
    EXPECT_EQ("bestmove 3b3c", vLines.back()) << res.out;
    // Counted from the end come the answer, the win rate and then the last depth line. It must be
    // depth 2 and its moves must begin with 3b3c, not with the 2b1a of depth 1.
    EXPECT_TRUE(std::regex_match(vLines[vLines.size() - 3],
                                 std::regex("info depth 2 score cp -?[0-9]+ nodes [0-9]+ time "
                                            "[0-9]+ pv 3b3c( .*)?")))
        << res.out;
}

TEST(UsiTool, LongOrRawLinesAreQuotedShortAndPrintable) {
    // A word of 100000 bytes with control bytes in it, then a line longer
    // than any command; the session goes on after both.
    const std::string word = std::string("\x1b[2J\x07") + std::string(100000, 'w');
    const std::string input = word + "\n" + std::string(3000000, 'q') + "\nisready\n";
    const ToolResult res = runTool({"usi"}, input);
    EXPECT_EQ(0, res.status);
    const std::vector<std::string> vLines = linesOf(res.out);
    // The overlong line must bring one message in all, not one for each piece read. On failure
    // only the first 300 characters are shown, since the output could be huge.
    ASSERT_EQ(3u, vLines.size()) << res.out.substr(0, 300);
    // The quote keeps 40 bytes of the word: the 5 of the prefix and 35 of the w. The two control
    // bytes appear as \x1b and \x07, so they never reach a terminal raw.
    EXPECT_EQ(
        "info string unknown command '\\x1b[2J\\x07" + std::string(35, 'w') + "...(100005 bytes)'",
        vLines[0]);
    // The limit is 1024 * 1024 bytes; the line is dropped whole and its length is still counted in
    // full.
    EXPECT_EQ("info string a line of 3000000 bytes is too long (at most 1048576): ignored",
              vLines[1]);
    EXPECT_EQ("readyok", vLines[2]);
}

TEST(UsiTool, ArgumentsAreChecked) {
    const ToolResult res = runTool({"usi", "--fast"});
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos, res.err.find("unexpected argument '--fast'")) << res.err;
}

// Level 3 takes no random draw, so through the protocol it plays the very
// games it plays inside the tool.
TEST(UsiTool, MatchAgainstItselfThroughTheProtocolPlaysTheSameGames) {
    // Both matches share these options, above all the seed, so the only difference between them is
    // how level 3 is reached.
    const Args tail = {"--games", "6", "--seed", "7", "--jobs", "2", "--json"};
    Args argsOutside = {"match", "level1", selfEngine()};
    Args argsInside = {"match", "level1", "level3"};
    argsOutside.insert(argsOutside.end(), tail.begin(), tail.end());
    argsInside.insert(argsInside.end(), tail.begin(), tail.end());
    const ToolResult resOutside = runTool(argsOutside);
    const ToolResult resInside = runTool(argsInside);
    ASSERT_EQ(0, resOutside.status) << resOutside.err;
    // Checked before the results, because a forfeit means that the protocol failed and its message
    // on standard error says how.
    EXPECT_EQ(0, jsonNumber(resOutside.out, "forfeit")) << resOutside.err;
    EXPECT_EQ(resultsOnly(resInside.out), resultsOnly(resOutside.out));
    // resultsOnly blanks the names, so this makes sure that the second player really was the
    // outside engine.
    EXPECT_NE(std::string::npos, resOutside.out.find("\"name\": \"usi:")) << resOutside.out;
}

TEST(UsiTool, PlayTakesAnOutsideEngine) {
    // The user takes white, so the engine moves first as black and its move is printed before quit
    // ends the game. One such move is enough for the comparison.
    const ToolResult resOutside = runTool({"play", "--engine", selfEngine(), "--side", "white",
                                           "--record", tessaro_test::scratchPath("kifu.txt")},
                                          "quit\n");
    const ToolResult resInside = runTool({"play", "--engine", "level3", "--side", "white",
                                          "--record", tessaro_test::scratchPath("kifu.txt")},
                                         "quit\n");
    std::remove(tessaro_test::scratchPath("kifu.txt").c_str());
    ASSERT_EQ(0, resOutside.status) << resOutside.err;
    std::smatch m;
    // The dot does not match a line end, so the group holds just the move that the built-in engine
    // played.
    ASSERT_TRUE(std::regex_search(resInside.out, m, std::regex("Black \\(level3\\) plays (.*)")));
    // The engine's name is its command line, which ends in " usi"; with the closing bracket before
    // "plays" the text can only match the engine's own move.
    EXPECT_NE(std::string::npos, resOutside.out.find(" usi) plays " + m[1].str()))
        << resOutside.out;
}

TEST(UsiTool, UnusableEngineCommandsAreReportedBeforeAnyGame) {
    // The first message has two colons in a row because the engine's name, "usi:", is followed by
    // the colon of the message. The last row has usable engines and fails on its option alone.
    const struct {
        Args args;
        const char* message;
    } s_tblCases[] = {
        {{"match", "level0", "usi:"}, "usi:: the engine has no command line after 'usi:'"},
        {{"match", "level0", "usi:no-such-engine-program"},
         "usi:no-such-engine-program: the engine"},
        {{"play", "--engine", "usi:no-such-engine-program"}, "the engine"},
        {{"match", "level0", "level1", "--movetime", "0"}, "--movetime must be a whole number"},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        // Nothing on standard output means that no result of a match or game was printed before
        // the error.
        EXPECT_EQ("", res.out);
    }
}

#ifdef _WIN32

// A bare program name is found beside the tool, wherever the tool runs.
TEST(UsiTool, FindsTheEngineBesideTheTool) {
    const ToolResult res =
        runTool({"match", "level3", "usi:tessaro.exe usi", "--games", "2", "--json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(0, jsonNumber(res.out, "forfeit")) << res.err;
    // Both games must end on the board, by mate or for want of a move, and not by another ending
    // such as the ply cap.
    EXPECT_EQ(2, jsonNumber(res.out, "checkmate") + jsonNumber(res.out, "no_move"));
}

// A path of the build as a Windows program names it.
std::string windowsPath(std::string path) {
    // The Z: drive maps the Unix root, so /build/engine.exe becomes Z:\build\engine.exe; a path
    // that does not start with a slash only has its slashes turned.
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& ch : path) {
        ch = (ch == '/') ? '\\' : ch;
    }
    return path;
}

// An engine's helpers end with its game, not only with the tool: each game's
// engine leaves a helper running, and the next game's engine reports one
// that outlived its game.
TEST(UsiTool, TheHelpersOfAnEngineEndWithItsGame) {
    const std::string report = tessaro_test::scratchPath("lingering.txt");
    // The engine appends to the report, so lines of an earlier run would fail this one.
    std::remove(report.c_str());
    // The engine takes two arguments, the tool's path and the report. The report's name needs no
    // quotes, as it is built from the test's name and has no spaces.
    const std::string engine = "usi:\"" + windowsPath(TESSARO_SPAWNING_ENGINE) + "\" " +
                               tessaro_test::toolCommandWord() + " " + report;
    // With one job the games follow one another. Were two played at once, the helper of the other
    // running game would be taken for a leftover. The third game gives the second one's helper a
    // witness.
    const ToolResult res =
        runTool({"match", "level0", engine, "--games", "3", "--jobs", "1", "--json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(0, jsonNumber(res.out, "forfeit")) << res.err;
    // The engine creates the report only when it finds a helper, and a missing file reads as "",
    // so the good case passes without a file.
    EXPECT_EQ("", tessaro_test::readTextFile(report));
    std::remove(report.c_str());
}

#else

const char* const FAIRY_STOCKFISH = "/usr/games/fairy-stockfish";

TEST(UsiTool, PlaysCompleteGamesAgainstFairyStockfish) {
    // The engine is not part of the build, so its absence skips the test and does not fail it.
    if (access(FAIRY_STOCKFISH, X_OK) != 0) {
        GTEST_SKIP() << FAIRY_STOCKFISH << " is not installed (scripts/setup.sh installs it)";
    }
    const ToolResult res = runTool({"match", "level3", std::string("usi:") + FAIRY_STOCKFISH,
                                    "--games", "2", "--movetime", "10", "--json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(0, jsonNumber(res.out, "forfeit")) << res.err;
    EXPECT_EQ(0, jsonNumber(res.out, "ply_cap"));
    // The two endings together must account for both games; together with the checks above, no
    // game was lost on a protocol fault or cut off by its length.
    EXPECT_EQ(2, jsonNumber(res.out, "checkmate") + jsonNumber(res.out, "no_move"));
}

// Writes a shell script that greets like a USI engine and then does what
// onGo says for every go; its process number goes to pidFile.
std::string writeEngineScript(const std::string& stem, const std::string& onGo,
                              const std::string& pidFile = "/dev/null") {
    const std::string path = tessaro_test::scratchPath(stem + ".sh");
    std::ofstream out(path.c_str());
    // $$ is the shell's own process number. It is appended, so the file gets one number for each
    // start of the script, which lastPidIn counts.
    out << "echo $$ >> " << pidFile << "\n"
        << "while read line; do\n"
        << "  case \"$line\" in\n"
        << "    usi) echo 'id name script'; echo usiok;;\n"
        << "    isready) echo readyok;;\n"
        << "    go*) " << onGo << ";;\n"
        << "  esac\n"
        << "done\n";
    // The stream closes when the function returns, so the script is complete before a caller runs
    // it.
    return path;
}

TEST(UsiTool, AFaultyEngineLosesItsGamesAndTheMatchGoesOn) {
    // Each row is one way to fail: a move that is not legal, giving up, no answer at all, and
    // ending with a go unanswered. Only the illegal move and the early end count as a foul (反則負け)
    // in the KIF record; resigning and running out of time have endings of their own.
    const struct {
        const char* stem;
        const char* onGo;
        const char* fault;
        const char* kifEnd;  // the ending of the records of its games
        const char* csaEnd;
    } s_tblCases[] = {
        {"illegal", "echo 'bestmove 1a1a'", "it answered '1a1a', which is not a legal move here",
         "反則負け", "%ILLEGAL_MOVE"},
        {"resigns", "echo 'bestmove resign'", "it answered 'bestmove resign'", "投了", "%TORYO"},
        {"silent", "true", "it gave no bestmove within 2002 ms (move time 1 ms)", "切れ負け",
         "%TIME_UP"},
        {"leaves", "exit 3", "it ended without giving a bestmove", "反則負け", "ILLEGAL_ACTION"},
    };
    const std::string dir = tessaro_test::scratchPath("records");
    for (const auto& c : s_tblCases) {
        const std::string script = writeEngineScript(c.stem, c.onGo);
        const ToolResult res =
            runTool({"match", "level0", "usi:sh " + script, "--games", "2", "--movetime", "1",
                     "--json", "--kif-dir", dir, "--csa-dir", dir});
        std::remove(script.c_str());
        // The match itself must succeed although its engine fails: a forfeit is a result, not an
        // error of the tool.
        ASSERT_EQ(0, res.status) << c.stem << ": " << res.err;
        EXPECT_EQ(2, jsonNumber(res.out, "forfeit")) << c.stem << ": " << res.out;
        // Messages count the games from 1, while the record files below count from 0.
        for (const char* game : {"game 1: B usi:sh ", "game 2: B usi:sh "}) {
            const std::size_t posGame = res.err.find(game);
            ASSERT_NE(std::string::npos, posGame) << c.stem << ": " << res.err;
            // The search starts at the message of this game, so the fault told for game 1 cannot
            // stand in for a missing one in game 2.
            EXPECT_NE(std::string::npos, res.err.find(c.fault, posGame)) << res.err;
        }
        // Engine B is white in game 0 and black in game 1: it lost both,
        // as the records say, with the reason.
        for (const int game : {0, 1}) {
            const std::string stem = dir + "/game-" + std::to_string(game);
            const std::string kif = tessaro_test::readTextFile(stem + ".kifu");
            const std::string csa = tessaro_test::readTextFile(stem + ".csa");
            // 先手 is black, who moves first, and 後手 is white.
            const char* const loser = game == 0 ? "後手" : "先手";
            // The ending is followed on the next line by a comment that names the losing side and
            // its engine.
            EXPECT_NE(std::string::npos, kif.find(std::string(" ") + c.kifEnd + "\n*" +
                                                  (game == 0 ? "white" : "black") + " (usi:sh "))
                << c.stem << "\n"
                << kif;
            // The record leaves out the "it " of the message, so three characters are skipped: "it
            // answered '1a1a'" is looked up as "answered '1a1a'".
            EXPECT_NE(std::string::npos, kif.find(c.fault + 3)) << c.stem << "\n" << kif;
            // The closing line names the loser after a foul and the winner otherwise. In game 0,
            // where the engine is white, an illegal move gives 後手の反則負け, while resigning gives
            // 先手の勝ち.
            const std::string summary = std::string(c.kifEnd) == "反則負け"
                                            ? std::string(loser) + "の反則負け\n"
                                            : std::string(game == 0 ? "先手" : "後手") + "の勝ち\n";
            EXPECT_NE(std::string::npos, kif.find(summary)) << c.stem << "\n" << kif;
            // 中断, and %CHUDAN in the CSA file, would mark a game broken off without a result; a
            // forfeit has a loser.
            EXPECT_EQ(std::string::npos, kif.find("中断")) << c.stem;
            EXPECT_NE(std::string::npos, csa.find(c.csaEnd)) << c.stem << "\n" << csa;
            EXPECT_EQ(std::string::npos, csa.find("%CHUDAN")) << c.stem;
            std::remove((stem + ".kifu").c_str());
            std::remove((stem + ".csa").c_str());
        }
    }
    // std::remove deletes a folder only when it is empty, which it is once the records of each
    // case have been removed above.
    std::remove(dir.c_str());
}

TEST(UsiTool, PlayRecordsTheForfeitOfAnOutsideEngine) {
    const std::string script = writeEngineScript("illegal-in-play", "echo 'bestmove 1a1a'");
    const std::string kifPath = tessaro_test::scratchPath("game.kifu");
    const std::string record = tessaro_test::scratchPath("Kifu.txt");
    // The one input line is black's move 5453, so the engine has to answer as white and forfeits
    // on its first move.
    const ToolResult res = runTool({"play", "--dice", "manual", "--engine", "usi:sh " + script,
                                    "--record", record, "--kif", kifPath},
                                   "5453\n");
    std::remove(script.c_str());
    EXPECT_EQ(0, res.status) << res.err;
    const std::string kif = tessaro_test::readTextFile(kifPath);
    // The forfeit takes number 2 in the list, but the closing line counts one move, since the
    // illegal answer was never played on the board.
    EXPECT_NE(
        std::string::npos,
        kif.find("   2 反則負け\n*white (usi:sh " + script +
                 ") answered '1a1a', which is not a legal move here\nまで1手で後手の反則負け\n"))
        << kif;
    std::remove(kifPath.c_str());
    std::remove(record.c_str());
}

// The last process number a script wrote; 0 until it wrote one.
pid_t lastPidIn(const std::string& path, std::size_t numWanted) {
    // A file that does not exist yet yields no numbers, so a caller can poll from the moment it
    // starts the tool.
    std::ifstream in(path.c_str());
    std::vector<pid_t> vPids;
    long pid = 0;
    while (in >> pid) {
        vPids.push_back(static_cast<pid_t>(pid));
    }
    // Gives 0 until numWanted numbers are there. Asking for two passes over the start that only
    // checks the engine and returns the process of the game.
    return vPids.size() >= numWanted ? vPids.back() : 0;
}

// A file of /proc whole, or "" when its process has gone meanwhile: reading
// the file of a process that ends under us fails with an exception.
std::string readProcFile(const std::string& path) {
    try {
        std::ifstream in(path.c_str(), std::ios::binary);
        // Reads until the end of the stream, because files in /proc report no size in advance.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return std::string();
    }
}

// Whether a process runs (a zombie waiting for its parent does not).
bool isRunning(pid_t pid) {
    const std::string text = readProcFile("/proc/" + std::to_string(pid) + "/stat");
    // The line reads "1234 (name) S ...", with the state letter two characters after the bracket
    // that closes the name. The last bracket is taken, as the name may hold brackets itself.
    const std::size_t posState = text.rfind(')');
    // A process that has gone gives an empty text, so no bracket is found and the answer is false.
    return posState != std::string::npos && posState + 2 < text.size() && text[posState + 2] != 'Z';
}

// The processes running now whose command line is exactly these words.
int countRunning(const std::vector<std::string>& vWords) {
    std::string wanted;
    for (const std::string& word : vWords) {
        // The kernel ends each argument in cmdline with a zero byte, so "sleep 5" is stored as
        // sleep\0 followed by 5\0. The zero is appended as a character; in a string literal it
        // would be lost.
        wanted += word + '\0';
    }
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Folders of processes have names of digits only; others, such as /proc/sys, are skipped,
        // which also keeps std::stol below from throwing.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string cmdline = readProcFile((entry.path() / "cmdline").string());
        // The whole command line must be equal, so a shell whose script merely mentions the same
        // sleep is not counted.
        if (cmdline == wanted && isRunning(static_cast<pid_t>(std::stol(name)))) {
            ++count;
        }
    }
    return count;
}

// Waits a little for the processes to go, as a killed one takes a moment.
int countLeft(const std::vector<std::string>& vWords) {
    int count = countRunning(vWords);
    // Looks again up to 100 times, 10 ms apart, so a real leftover costs about a second while the
    // usual case returns at once.
    for (int i = 0; i < 100 && count > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = countRunning(vWords);
    }
    return count;
}

// An outside engine, the tool itself, started by a script that first
// starts a helper of its own: "sleep SECONDS", SECONDS unique to the case.
std::string writeEngineWithHelper(const std::string& stem, const std::string& seconds) {
    const std::string path = tessaro_test::scratchPath(stem + ".sh");
    std::ofstream out(path.c_str());
    // The helper runs in the background, then exec puts the tool in the shell's place. The engine
    // so keeps the process that was started, and the helper is a child that the engine itself
    // knows nothing about.
    out << "sleep " << seconds << " &\n"
        << "exec " << tessaro_test::toolCommandWord() << " usi\n";
    return path;
}

TEST(UsiTool, TheHelpersOfAnEngineEndWithItsGameOnEveryPath) {
    const std::string record = tessaro_test::scratchPath("Kifu.txt");
    // The process number keeps test programs that run at the same time apart. With process 12345
    // the base is 712345 and the first case sleeps 7123450 seconds, about 82 days, so a helper
    // found gone was ended and did not finish by itself.
    const std::string base = std::to_string(700000 + getpid() % 100000);
    // The cases cover the ways out of the tool: a quit, input that ends, a match played to its end
    // on two threads, and an error raised when the engine has already been started once for its
    // check.
    const struct {
        const char* what;
        Args args;  // the engine is added
        const char* input;
        int status;
    } s_tblCases[] = {
        {"play, quit",
         {"play", "--dice", "manual", "--record", record, "--engine"},
         "5453\nquit\n",
         0},
        {"play, end of input", {"play", "--dice", "manual", "--record", record, "--engine"}, "", 0},
        {"match", {"match", "level0", "--games", "4", "--jobs", "2"}, "", 0},
        {"a bad argument after the engine's check",
         {"play", "--record", "no-such-folder/Kifu.txt", "--engine"},
         "",
         2},
    };
    int k = 0;
    for (const auto& c : s_tblCases) {
        const std::string seconds = base + std::to_string(k++);
        const std::string script = writeEngineWithHelper("helper", seconds);
        Args args = c.args;
        // The engine comes last, so it is the value of --engine in the play cases and the second
        // player in the match.
        args.push_back("usi:sh " + script);
        const ToolResult res = runTool(args, c.input);
        std::remove(script.c_str());
        EXPECT_EQ(c.status, res.status) << c.what << ": " << res.err;
        // The tool has ended by now, so helpers still found after the wait have outlived it.
        EXPECT_EQ(0, countLeft({"sleep", seconds})) << c.what << ": helpers left running";
    }
    std::remove(record.c_str());

    // Ctrl-C in a long match, games running on two threads.
    const std::string seconds = base + std::to_string(k++);
    const std::string script = writeEngineWithHelper("helper-interrupted", seconds);
    const std::string tool = TESSARO_TOOL;
    const std::string engine = "usi:sh " + script;
    // The array points into tool and engine, so both strings must live until the process has been
    // started; the null pointer ends the list.
    const char* argv[] = {tool.c_str(), "match", "level0",     engine.c_str(), "--games", "100000",
                          "--jobs",     "2",     "--movetime", "50",           nullptr};
    pid_t pidTool = 0;
    // runTool would wait for the tool to end. Spawning it directly gives its process number, which
    // the signal below needs, with no shell in between.
    ASSERT_EQ(0, posix_spawn(&pidTool, tool.c_str(), nullptr, nullptr,
                             const_cast<char* const*>(argv), environ));
    int numSeen = 0;
    // Waits up to 1000 times 5 ms for a helper from each of the two threads, so that the signal
    // finds both with an engine running.
    for (int i = 0; i < 1000 && numSeen < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        numSeen = countRunning({"sleep", seconds});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The signal goes to the tool alone, not to a process group as from a terminal, so the engines
    // and helpers end only if the tool's end brings that about.
    kill(pidTool, SIGINT);
    int status = 0;
    waitpid(pidTool, &status, 0);
    std::remove(script.c_str());
    // The tool has to die of the signal itself; an ordinary exit code would hide the interruption
    // from the shell that started it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    // Without this check the test would also pass if the helpers had never started.
    EXPECT_LE(2, numSeen);
    EXPECT_EQ(0, countLeft({"sleep", seconds})) << "helpers left running after Ctrl-C";
}

TEST(UsiTool, OnlyTheAnswerToThisGoCountsAndItsEndIsSeen) {
    // The helper's sleep time again carries the process number, here from 800000 up, so it has six
    // digits and cannot equal the seven-digit times of the test above.
    const std::string pidBase = std::to_string(800000 + getpid() % 100000);
    // In the first case the spare bestmove must not be taken as the answer to the next go. In the
    // second, 12 bytes of "info string " and 65524 of x make 65536 without a line end, so
    // "bestmove resign" still belongs to that long line and 1a1a is the real answer. In the third,
    // the sleeping helper inherits the engine's output and keeps it open, so the end must be
    // noticed without waiting for that output to close.
    const struct {
        const char* what;
        std::string script;  // the body of the engine's script
        const char* fault;   // what the engine is told to have done; empty for no forfeit
    } s_tblCases[] = {
        {"a second bestmove to each go",
         "exec " + tessaro_test::toolCommandWord() +
             " usi | while IFS= read -r l; do\n"
             "  echo \"$l\"; case \"$l\" in bestmove*) echo \"$l\";; esac\n"
             "done\n",
         ""},
        {"a line longer than any answer, ending like one",
         "while read line; do\n"
         "  case \"$line\" in\n"
         "    usi) echo usiok;;\n"
         "    isready) echo readyok;;\n"
         "    go*) printf 'info string '; head -c 65524 /dev/zero | tr '\\0' x;\n"
         "         echo 'bestmove resign'; echo 'bestmove 1a1a';;\n"
         "  esac\n"
         "done\n",
         "it answered '1a1a', which is not a legal move here"},
        {"an engine that leaves a helper holding its output",
         "while read line; do\n"
         "  case \"$line\" in\n"
         "    usi) echo usiok;;\n"
         "    isready) echo readyok;;\n"
         "    go*) sleep " +
             pidBase +
             " & exit 0;;\n"
             "  esac\n"
             "done\n",
         "it ended without giving a bestmove"},
    };
    for (const auto& c : s_tblCases) {
        const std::string path = tessaro_test::scratchPath("engine.sh");
        {
            // The inner block closes the file, so the whole script is written before the tool
            // starts it.
            std::ofstream out(path.c_str());
            out << c.script;
        }
        const ToolResult res = runTool(
            {"match", "level0", "usi:sh " + path, "--games", "2", "--movetime", "1500", "--json"});
        std::remove(path.c_str());
        ASSERT_EQ(0, res.status) << c.what << ": " << res.err;
        const std::string fault = c.fault;
        // An empty fault stands for a match without forfeits; otherwise the engine must lose both
        // games.
        EXPECT_EQ(fault.empty() ? 0 : 2, jsonNumber(res.out, "forfeit"))
            << c.what << ": " << res.err;
        if (!fault.empty()) {
            EXPECT_NE(std::string::npos, res.err.find(fault)) << c.what << ": " << res.err;
        }
    }
    // Only the third script starts this sleep, once for each go it gets; none may be left when the
    // matches are over.
    EXPECT_EQ(0, countLeft({"sleep", pidBase}));
}

TEST(UsiTool, AForfeitIsToldOnALineOfItsOwnAfterTheProgress) {
    // The forfeit comes when the progress line has been shown.
    const std::string script = writeEngineScript("slow", "sleep 1.4; echo 'bestmove 1a1a'");
    const ToolResult res =
        runTool({"match", "level0", "usi:sh " + script, "--games", "1", "--movetime", "1000"});
    std::remove(script.c_str());
    ASSERT_EQ(0, res.status) << res.err;
    // The progress line starts with a lone "\r" that rewrites it in place; readTextFile keeps it,
    // as it drops "\r" only before "\n".
    const std::size_t posProgress = res.err.find("\rmatch: 0/1 games, ");
    const std::size_t posForfeit = res.err.find("tessaro match: game 1: B usi:sh ");
    ASSERT_NE(std::string::npos, posProgress) << res.err;
    ASSERT_NE(std::string::npos, posForfeit) << res.err;
    EXPECT_LT(posProgress, posForfeit);
    // The character before the message must end the progress line, or the forfeit would be written
    // on from its end.
    EXPECT_EQ('\n', res.err[posForfeit - 1]) << res.err;
}

TEST(UsiTool, ChildrenDoNotOutliveTheTool) {
    const std::string pidFile = tessaro_test::scratchPath("pids.txt");
    // The script does nothing on go, so with a move time of 60000 ms the game is still waiting for
    // its answer when the signal comes.
    const std::string script = writeEngineScript("waits", "true", pidFile);
    const std::string tool = TESSARO_TOOL;
    // SIGKILL cannot be caught, so there the engine has to end without any code of the tool
    // running; the other two could be handled by the tool.
    for (const int sig : {SIGINT, SIGTERM, SIGKILL}) {
        // Each round must count its starts from none, or the numbers of the round before would
        // already satisfy the wait for two.
        std::remove(pidFile.c_str());
        const std::string engine = "usi:sh " + script;
        const char* argv[] = {tool.c_str(), "match", "level0", engine.c_str(),
                              "--movetime", "60000", "--jobs", "1",
                              "--games",    "1",     nullptr};
        pid_t pidTool = 0;
        ASSERT_EQ(0, posix_spawn(&pidTool, tool.c_str(), nullptr, nullptr,
                                 const_cast<char* const*>(argv), environ));
        // The engine is started once to check it, then for the game.
        pid_t pidEngine = 0;
        for (int i = 0; i < 1000 && pidEngine == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Takes the second number, as the first belongs to the start that only checks the
            // engine and may already have ended.
            pidEngine = lastPidIn(pidFile, 2);
        }
        ASSERT_NE(0, pidEngine) << "signal " << sig;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The engine must be alive just before the signal, since an engine that had ended by
        // itself would prove nothing.
        ASSERT_TRUE(isRunning(pidEngine));
        kill(pidTool, sig);
        int status = 0;
        waitpid(pidTool, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
        bool flgGone = false;
        for (int i = 0; i < 400 && !flgGone; ++i) {
            // A zombie counts as gone here. The loop allows about two seconds, 400 times 5 ms, as
            // the engine may end a little after the tool.
            flgGone = !isRunning(pidEngine);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(flgGone) << "the engine outlived the tool ended by signal " << sig;
        if (!flgGone) {
            // After a failure the engine is ended here, so that it does not linger beyond the
            // test.
            kill(pidEngine, SIGKILL);
        }
    }
    std::remove(script.c_str());
    std::remove(pidFile.c_str());
}

#endif

}  // namespace
