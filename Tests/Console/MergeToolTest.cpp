// End-to-end tests of tessaro match --shard and tessaro merge-results.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using tessaro_test::runTool;
using tessaro_test::scratchPath;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Args;

const Args MATCH = {"match",  "level1", "level0",      "--games", "14",
                    "--seed", "5",      "--max-plies", "120"};

// The JSON without the fields that measure the run rather than its games.
std::string resultsOnly(const std::string& json) {
    return std::regex_replace(json, std::regex(", \"(seconds|games_per_second|jobs)\": [0-9.e+-]+"),
                              "");
}

// Plays shard i of n of the match with the extra arguments and writes its
// JSON into the scratch file of the stem, whose name it returns.
std::string playShard(const std::string& stem, int i, int n, const Args& extra = Args()) {
    Args args = MATCH;
    args.insert(args.end(), {"--json", "--shard", std::to_string(i) + "/" + std::to_string(n)});
    args.insert(args.end(), extra.begin(), extra.end());
    const ToolResult res = runTool(args);
    EXPECT_EQ(0, res.status) << res.err;
    const std::string path = scratchPath(stem + ".json");
    std::ofstream(path.c_str(), std::ios::binary) << res.out;
    return path;
}

long long jsonNumber(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)"))) {
        return -1;
    }
    return std::stoll(m[1].str());
}

// Four shards, each on its own number of jobs, merge into the JSON of the
// whole match: every field the games decide is the same byte for byte, and
// the jobs are those of all four shards. The table of the merge is the
// table of the whole match.
TEST(MergeTool, FourShardsMergeIntoTheWholeMatch) {
    Args argsWhole = MATCH;
    argsWhole.insert(argsWhole.end(), {"--json", "--jobs", "3"});
    const ToolResult resWhole = runTool(argsWhole);
    ASSERT_EQ(0, resWhole.status) << resWhole.err;

    Args vPaths = {"merge-results"};
    for (int i : {2, 0, 3, 1}) {
        vPaths.push_back(
            playShard("shard" + std::to_string(i), i, 4, {"--jobs", std::to_string(i + 1)}));
    }
    const ToolResult resMerged = runTool(vPaths);
    ASSERT_EQ(0, resMerged.status) << resMerged.err;
    EXPECT_EQ(resultsOnly(resWhole.out), resultsOnly(resMerged.out));
    EXPECT_EQ(1 + 2 + 3 + 4, jsonNumber(resMerged.out, "jobs"));
    EXPECT_EQ(std::string::npos, resMerged.out.find("shard")) << resMerged.out;
    // A shard holds its share of the games, and says which it is.
    const std::string shard = tessaro_test::readTextFile(vPaths[1]);
    EXPECT_EQ(3, jsonNumber(shard, "games")) << shard;  // games 2, 6, 10
    EXPECT_NE(std::string::npos,
              shard.find("\"shard\": {\"index\": 2, \"count\": 4, \"of_games\": 14}"))
        << shard;

    Args argsTable = vPaths;
    argsTable.insert(argsTable.begin() + 1, "--table");
    Args argsWholeTable = MATCH;
    argsWholeTable.insert(argsWholeTable.end(), {"--jobs", "10"});
    const std::regex timing("\ntime .*\ngames per second .*\n");
    EXPECT_EQ(std::regex_replace(runTool(argsWholeTable).out, timing, "\n"),
              std::regex_replace(runTool(argsTable).out, timing, "\n"));
    for (std::size_t f = 1; f < vPaths.size(); ++f) {
        std::remove(vPaths[f].c_str());
    }
}

// A shard writes the records of its own games only, under the names they
// have in the whole match.
TEST(MergeTool, ShardWritesTheRecordsOfItsGames) {
    const std::string dir = scratchPath("records");
    std::filesystem::remove_all(dir);
    Args args = MATCH;
    args.insert(args.end(), {"--shard", "1/4", "--kif-dir", dir});
    const ToolResult res = runTool(args);
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_NE(std::string::npos, res.out.find(": 4 games of 14 (shard 1/4)")) << res.out;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    const std::set<std::string> expected = {"game-01.kifu", "game-05.kifu", "game-09.kifu",
                                            "game-13.kifu"};
    EXPECT_EQ(expected, names);
    std::filesystem::remove_all(dir);
}

TEST(MergeTool, BadShardsAndFilesGetAMessageAndStatusTwo) {
    const std::string shard0 = playShard("half0", 0, 2);
    const std::string shard1 = playShard("half1", 1, 2);
    const std::string otherSeed = playShard("seed6", 1, 2, {"--seed", "6"});
    const std::string third = playShard("third", 1, 3);
    const std::string garbage = scratchPath("garbage.json");
    std::ofstream(garbage.c_str()) << "{\"games\": 14,\n \"draws\" 3}\n";
    const std::string partial = scratchPath("partial.json");
    std::ofstream(partial.c_str()) << "{\"games\": 7, \"draws\": 0}\n";
    const std::string sprt = scratchPath("sprt.json");
    std::ofstream(sprt.c_str())
        << runTool({"match", "level3", "level0", "--sprt", "0", "100", "--json"}).out;
    const std::string missing = scratchPath("no-such-file.json");
    std::remove(missing.c_str());

    const struct {
        Args args;
        std::string message;
    } s_tblCases[] = {
        {{"match", "level1", "level0", "--shard", "4/4"}, "--shard must be I/N"},
        {{"match", "level1", "level0", "--shard", "1/0"}, "--shard must be I/N"},
        {{"match", "level1", "level0", "--shard", "1"}, "--shard must be I/N"},
        {{"match", "level1", "level0", "--shard", "-1/4"}, "--shard must be I/N"},
        {{"match", "level1", "level0", "--shard"}, "--shard needs a shard I/N"},
        {{"match", "level1", "level0", "--games", "3", "--shard", "0/4"},
         "4 shards of 3 games would leave some empty"},
        {{"match", "level1", "level0", "--sprt", "0", "10", "--shard", "0/2"},
         "--sprt cannot be split into shards"},
        {{"merge-results"}, "needs the JSON results of the shards"},
        {{"merge-results", shard0, shard0, shard1}, shard0 + ": shard 0/2 is also in " + shard0},
        {{"merge-results", shard0, otherSeed},
         otherSeed + ": not a shard of the same match as " + shard0 + ": the seed is 6, not 5"},
        {{"merge-results", shard0, third},
         third + ": not a shard of the same match as " + shard0 + ": the shard count is 3, not 2"},
        {{"merge-results", shard1}, "the match is not whole: shard 0/2 is missing"},
        {{"merge-results", shard0, missing}, missing + ": cannot be read"},
        {{"merge-results", shard0, garbage},
         garbage + ": not JSON: expected ':' at line 2, column 10"},
        {{"merge-results", partial},
         partial + ": not the JSON of tessaro match: \"engines\" is missing"},
        {{"merge-results", sprt},
         sprt + ": not the JSON of tessaro match: the result of a "
                "sequential test"},
        {{"merge-results", shard0, "--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        EXPECT_EQ("", res.out) << c.message;
    }
    for (const std::string& path : {shard0, shard1, otherSeed, third, garbage, partial, sprt}) {
        std::remove(path.c_str());
    }
}

}  // namespace
