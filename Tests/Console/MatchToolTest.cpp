// End-to-end tests of tessaro match.

#include <gtest/gtest.h>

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
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) {
        return -1;
    }
    return std::stoll(m[1].str());
}

// The JSON object without the fields that depend on time or threads.
std::string resultsOnly(const std::string& json) {
    return std::regex_replace(json, std::regex(", \"(seconds|games_per_second|jobs)\": [0-9.e+-]+"),
                              "");
}

TEST(MatchTool, ResultsDoNotDependOnTheNumberOfJobs) {
    const Args args = {"match",  "level1", "level0",      "--games", "12",
                       "--seed", "5",      "--max-plies", "120",     "--json"};
    Args argsOne = args;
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
    ASSERT_TRUE(std::regex_search(json, m,
                                  std::regex("\"engines\": \\[\\{\"name\": \"level1\", \"wins\": "
                                             "([0-9]+)\\}, \\{\"name\": \"level0\", \"wins\": "
                                             "([0-9]+)\\}\\]")))
        << json;
    const long long numDecided = std::stoll(m[1].str()) + std::stoll(m[2].str());
    EXPECT_EQ(12, numDecided + jsonNumber(json, "draws"));
    EXPECT_EQ(12, jsonNumber(json, "checkmate") + jsonNumber(json, "no_move") +
                      jsonNumber(json, "ply_cap"));
    EXPECT_EQ(jsonNumber(json, "draws"), jsonNumber(json, "ply_cap"));

    // Another seed rolls other dice and plays other games.
    Args argsSeed = argsOne;
    argsSeed[6] = "6";
    EXPECT_NE(resultsOnly(resOne.out), resultsOnly(runTool(argsSeed).out));
}

TEST(MatchTool, PlyCapEndsEveryGameInADraw) {
    const ToolResult res =
        runTool({"match", "level0", "level2", "--games", "6", "--max-plies", "2", "--json"});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(6, jsonNumber(res.out, "draws"));
    EXPECT_EQ(6, jsonNumber(res.out, "ply_cap"));
    EXPECT_EQ(2, jsonNumber(res.out, "max_plies"));
}

TEST(MatchTool, TableCountsWinsAndEndings) {
    const ToolResult res = runTool({"match", "level3", "level0", "--games", "10"});
    ASSERT_EQ(0, res.status) << res.err;
    for (const char* label : {"A level3 wins", "B level0 wins", "draws", "ended by checkmate",
                              "ended by no move outside check", "ended at the ply cap",
                              "average plies", "games per second"}) {
        EXPECT_NE(std::string::npos, res.out.find(label)) << label;
    }
}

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
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        EXPECT_EQ("", res.out);
    }
}

}  // namespace
