// End-to-end tests of tessaro match.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using tessaro_test::runTool;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Args;

// Reads the whole number that follows "key": in a JSON text; -1 if absent.
long long jsonNumber(const std::string& json, const std::string& key) {
    std::smatch m;
    // The quotes around the key are part of the pattern, so "games" does not match inside
    // "max_games". Exactly one blank must follow the colon, and the first match in the text wins.
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) {
        return -1;
    }
    return std::stoll(m[1].str());
}

// The JSON object without the fields that depend on time or threads.
std::string resultsOnly(const std::string& json) {
    // The pattern takes the comma before a field along with it, so {"games": 12, "jobs": 4}
    // becomes {"games": 12}. A field at the very start of an object has no such comma and would
    // stay.
    return std::regex_replace(json, std::regex(", \"(seconds|games_per_second|jobs)\": [0-9.e+-]+"),
                              "");
}

// Plays the same seeded match with one job and with four and compares the JSON after resultsOnly
// has dropped the timing and job fields. The totals are then checked on the one-job output alone,
// since the two are equal.
TEST(MatchTool, ResultsDoNotDependOnTheNumberOfJobs) {
    const Args args = {"match",  "level1", "level0",      "--games", "12",
                       "--seed", "5",      "--max-plies", "120",     "--json"};
    Args argsOne = args;
    // The jobs option goes at the end, so the positions of the earlier arguments stay as they are
    // in args; the change of seed below relies on that.
    argsOne.insert(argsOne.end(), {"--jobs", "1"});
    Args argsFour = args;
    argsFour.insert(argsFour.end(), {"--jobs", "4"});
    const ToolResult resOne = runTool(argsOne);
    const ToolResult resFour = runTool(argsFour);
    ASSERT_EQ(0, resOne.status) << resOne.err;
    ASSERT_EQ(0, resFour.status) << resFour.err;
    EXPECT_EQ(resultsOnly(resOne.out), resultsOnly(resFour.out));

    const std::string& json = resOne.out;
    EXPECT_EQ(12, jsonNumber(json, "games"));
    std::smatch m;
    // The match results point into the searched text, so json must refer to a string that outlives
    // m, here the one held by resOne.
    ASSERT_TRUE(std::regex_search(json, m,
                                  std::regex("\"engines\": \\[\\{\"name\": \"level1\", \"wins\": "
                                             "([0-9]+)\\}, \\{\"name\": \"level0\", \"wins\": "
                                             "([0-9]+)\\}\\]")))
        << json;
    // A game is either won by one engine or drawn, so wins and draws add up to the 12 games. The
    // three kinds of ending must add up to 12 as well.
    const long long numDecided = std::stoll(m[1].str()) + std::stoll(m[2].str());
    EXPECT_EQ(12, numDecided + jsonNumber(json, "draws"));
    EXPECT_EQ(12, jsonNumber(json, "checkmate") + jsonNumber(json, "no_move") +
                      jsonNumber(json, "ply_cap"));
    EXPECT_EQ(jsonNumber(json, "draws"), jsonNumber(json, "ply_cap"));

    // Another seed rolls other dice and plays other games.
    Args argsSeed = argsOne;
    // Index 6 is the value after "--seed", counting "match" as 0. Adding an argument before it in
    // args moves this index.
    argsSeed[6] = "6";
    EXPECT_NE(resultsOnly(resOne.out), resultsOnly(runTool(argsSeed).out));
}

// A cap of two plies leaves no room for a decision, so all six games must be counted both as draws
// and as ended at the cap.
TEST(MatchTool, PlyCapEndsEveryGameInADraw) {
    const ToolResult res =
        runTool({"match", "level0", "level2", "--games", "6", "--max-plies", "2", "--json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(6, jsonNumber(res.out, "draws"));
    EXPECT_EQ(6, jsonNumber(res.out, "ply_cap"));
    EXPECT_EQ(2, jsonNumber(res.out, "max_plies"));
}

// Runs without --json and looks for the labels of the printed table; the figures beside them are
// not checked.
TEST(MatchTool, TableCountsWinsAndEndings) {
    const ToolResult res = runTool({"match", "level3", "level0", "--games", "10"});
    ASSERT_EQ(0, res.status) << res.err;
    for (const char* label : {"A level3 wins", "B level0 wins", "draws", "ended by checkmate",
                              "ended by no move outside check", "ended at the ply cap",
                              "average plies", "games per second"}) {
        EXPECT_NE(std::string::npos, res.out.find(label)) << label;
    }
}

// Reads the decimal number that follows "key": in a JSON text.
double jsonDecimal(const std::string& json, const std::string& key) {
    std::smatch m;
    // This pattern also accepts a decimal point, which jsonNumber would stop at: 2.944 is read
    // whole here but as 2 there.
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9.]+)"))) {
        return -1e9;
    }
    return std::stod(m[1].str());
}

std::string jsonWord(const std::string& json, const std::string& key) {
    std::smatch m;
    // The value runs up to the next quote. An absent key gives an empty string, which equals none
    // of the results the tests expect, so a missing field fails the comparison.
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": \"([^\"]*)\""))) {
        return "";
    }
    return m[1].str();
}

// The test stops at the first game after which the ratio passes a bound:
// the same match capped one game earlier has not decided. It counts the
// games in order, so the jobs change nothing, and the records of the games
// played past the decision are removed.
TEST(MatchTool, SprtStopsAtTheFirstGameThatDecides) {
    // The second row swaps the engines of the first, so the ratio has to reach the opposite bound.
    const struct {
        const char* engineA;
        const char* engineB;
        const char* result;
    } s_tblCases[] = {{"level3", "level0", "H1"}, {"level0", "level3", "H0"}};
    for (const auto& c : s_tblCases) {
        const std::string dir = tessaro_test::scratchPath(std::string("records-") + c.result);
        // Records left by an earlier run would be counted below, so the folder is emptied before
        // the match.
        std::filesystem::remove_all(dir);
        const Args args = {"match", c.engineA, c.engineB, "--sprt", "0", "100", "--json"};
        Args argsOne = args;
        argsOne.insert(argsOne.end(), {"--jobs", "1"});
        Args argsMany = args;
        // Only this run writes records, and its eight jobs can be playing beyond the deciding game
        // when the test stops.
        argsMany.insert(argsMany.end(), {"--jobs", "8", "--kif-dir", dir});
        const ToolResult resOne = runTool(argsOne);
        const ToolResult resMany = runTool(argsMany);
        ASSERT_EQ(0, resOne.status) << resOne.err;
        ASSERT_EQ(0, resMany.status) << resMany.err;
        EXPECT_EQ(resultsOnly(resOne.out), resultsOnly(resMany.out));

        const std::string& json = resOne.out;
        EXPECT_EQ(c.result, jsonWord(json, "result")) << json;
        const double llr = jsonDecimal(json, "llr");
        // With alpha and beta at 0.05 the upper bound is ln(0.95 / 0.05) = ln 19, about 2.9444,
        // and the lower one is its negative. The tolerance of 1e-9 means the JSON must give them
        // rounded to three decimals.
        EXPECT_NEAR(c.result[1] == '1' ? 2.944 : -2.944,
                    jsonDecimal(json, c.result[1] == '1' ? "upper" : "lower"), 1e-9);
        EXPECT_GE(std::fabs(llr), 2.944) << json;
        EXPECT_EQ(100000, jsonNumber(json, "max_games"));
        const long long games = jsonNumber(json, "games");
        // The capped run below asks for games - 1, and --games accepts nothing under 1.
        ASSERT_GT(games, 1) << json;
        int numRecords = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            numRecords += entry.path().extension() == ".kifu" ? 1 : 0;
        }
        EXPECT_EQ(games, numRecords);
        std::filesystem::remove_all(dir);

        Args argsShort = argsOne;
        // If the full run decided after 40 games, this one may play 39 and must end undecided. No
        // --seed is given, so the check needs the default seed to give the same games on each run.
        argsShort.insert(argsShort.end(), {"--games", std::to_string(games - 1)});
        const ToolResult resShort = runTool(argsShort);
        EXPECT_EQ("none", jsonWord(resShort.out, "result")) << resShort.out;
        EXPECT_EQ(games - 1, jsonNumber(resShort.out, "games"));
        EXPECT_LT(std::fabs(jsonDecimal(resShort.out, "llr")), 2.944) << resShort.out;
    }
    const ToolResult resTable = runTool({"match", "level3", "level0", "--sprt", "0", "100"});
    EXPECT_NE(std::string::npos,
              resTable.out.find("SPRT elo0 0, elo1 100, alpha 0.05, beta 0.05: LLR "))
        << resTable.out;
    EXPECT_NE(std::string::npos, resTable.out.find(" (-2.94, 2.94), H1 accepted after "))
        << resTable.out;
}

// Each row is a full command line with a part of the message it must put on the error stream.
// Standard output has to stay empty, so the arguments must be refused before any result is
// printed.
TEST(MatchTool, BadArgumentsGetAMessageAndStatusTwo) {
    const struct {
        Args args;
        const char* message;
    } s_tblCases[] = {
        {{"match", "level0", "Level1"}, "Invalid Engine Name [Level1]"},
        {{"match", "level0"}, "needs two engine names"},
        {{"match", "level0", "level1", "level2"}, "unexpected argument 'level2'"},
        {{"match", "level0", "level1", "--games", "0"}, "--games must be a whole number from 1"},
        {{"match", "level0", "level1", "--jobs", "many"}, "--jobs must be a whole number"},
        {{"match", "level0", "level1", "--seed", "-1"}, "--seed must be a whole number"},
        {{"match", "level0", "level1", "--max-plies"}, "--max-plies needs"},
        {{"match", "level0", "level1", "--fast"}, "unknown option '--fast'"},
        {{"match", "level0", "level1", "--sprt", "10"}, "--sprt needs two Elo differences"},
        {{"match", "level0", "level1", "--sprt", "10", "0"}, "--sprt needs ELO0 below ELO1"},
        {{"match", "level0", "level1", "--sprt", "0", "ten"}, "--sprt ELO1 must be an Elo"},
        {{"match", "level0", "level1", "--alpha", "0.1"}, "--sprt, which is missing"},
        {{"match", "level0", "level1", "--sprt", "0", "5", "--beta", "1.5"},
         "--beta must be a number above 0 and below 1, not '1.5'"},
        {{"match", "level0", "level1", "--sprt", "0", "5", "--alpha", "0.6", "--beta", "0.5"},
         "--alpha and --beta must add up to less than 1"},
    };
    // In the last row 0.6 and 0.5 are each within the range for one option, but their sum of 1.1
    // is refused.
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        EXPECT_EQ("", res.out);
    }
}

}  // namespace
