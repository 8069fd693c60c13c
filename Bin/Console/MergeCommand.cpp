// tessaro merge-results: the shards of a match added into the result of
// the whole match.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "JsonReader.h"
#include "MatchReport.h"

namespace tessaro_ns {
namespace Console {

namespace {

// Joins the result files of a match's shards into one result, printed as JSON or as a table. Every
// file is read before any adding starts; each report is then compared with the first one, entered
// in a table of seen shards and added to a zeroed copy of the first. Output is written only after
// that table shows no gap, so a refused merge leaves standard output empty. The helpers write
// their messages to standard error and the first fault ends the run.
const char* const COMMAND = "merge-results";

// Reports a fault of one file: "tessaro merge-results: FILE: MESSAGE".
int fileError(const std::string& path, const std::string& message) {
    // The fixed exit code lets a caller report and leave in one return statement; readShardFile
    // drops it and answers with false instead.
    std::cerr << "tessaro " << COMMAND << ": " << path << ": " << message << std::endl;
    return EXIT_USAGE;
}

// Reads one shard's result; false after a message.
bool readShardFile(const std::string& path, MatchReport& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fileError(path, "cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        fileError(path, "cannot be read");
        return false;
    }
    // The text passes two gates, first as JSON and then as a match result, and error carries the
    // reason from whichever one refuses it.
    JsonValue value;
    std::string error;
    if (!readJson(text.str(), value, error)) {
        fileError(path, "not JSON: " + error);
        return false;
    }
    if (!readMatchJson(value, report, error)) {
        fileError(path, "not the JSON of tessaro match: " + error);
        return false;
    }
    return true;
}

// Names the first setting in which two shards differ; empty when none does.
std::string firstDifference(const MatchReport& a, const MatchReport& b) {
    std::ostringstream msg;
    // Engines are compared by position, so the same two engines with A and B swapped count as
    // different matches.
    for (int e = 0; e < 2; ++e) {
        if (a.cfg.engines[e] != b.cfg.engines[e]) {
            msg << "engine " << (e == 0 ? "A" : "B") << " is " << a.cfg.engines[e] << ", not "
                << b.cfg.engines[e];
            return msg.str();
        }
    }
    // The values are widened to one type so that a single loop can compare them, and row order
    // decides which difference is named first. Shard index and jobs are left out because they may
    // differ between shards of one match. With seed 7 in a and 3 in b the text is "the seed is 7,
    // not 3".
    const struct {
        const char* name;
        long long mine, theirs;
    } s_tblSettings[] = {
        {"the shard count", a.cfg.shardCount, b.cfg.shardCount},
        {"the games of the match", a.cfg.games, b.cfg.games},
        {"the seed", a.cfg.seed, b.cfg.seed},
        {"the ply cap", a.cfg.maxPlies, b.cfg.maxPlies},
        {"the move time", a.cfg.moveTime, b.cfg.moveTime},
        {"the node limit", static_cast<long long>(a.cfg.nodeLimit),
         static_cast<long long>(b.cfg.nodeLimit)},
    };
    for (const auto& setting : s_tblSettings) {
        if (setting.mine != setting.theirs) {
            msg << setting.name << " is " << setting.mine << ", not " << setting.theirs;
            return msg.str();
        }
    }
    return std::string();
}

}  // namespace

// Reads every shard, checks that together they are one whole match, each
// game once, and prints the whole match's JSON (or table): the counts add
// up, the time is that of the longest shard (shards are meant to run side
// by side) and the jobs are those of all shards.
int runMergeResults(const Arguments& args) {
    bool flgTable = false;
    std::vector<std::string> vPaths;
    // Options and files may come in any order. A path that begins with '-' is taken for an option,
    // so such a file has to be given as ./-name.
    for (const std::string& arg : args) {
        if (arg == "--table") {
            flgTable = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usageError(COMMAND, "unknown option '" + arg + "'");
        } else {
            vPaths.push_back(arg);
        }
    }
    if (vPaths.empty()) {
        return usageError(COMMAND, "needs the JSON results of the shards, FILE ...");
    }
    // Reports and paths share the index f, which later lets a message name the file a report came
    // from.
    std::vector<MatchReport> vReports(vPaths.size());
    for (std::size_t f = 0; f < vPaths.size(); ++f) {
        if (!readShardFile(vPaths[f], vReports[f])) {
            return EXIT_USAGE;
        }
    }

    const MatchReport& first = vReports[0];
    // Holds, for each shard index, the position of the file that supplied it, or -1 while none
    // has.
    std::vector<int> vFileOfShard(first.cfg.shardCount, -1);
    MatchReport merged = first;
    // The copy of the first report keeps its settings, but its tally and jobs must start at zero
    // because the loop below adds the first report again.
    merged.tally = {0, {0, 0}, 0, {0, 0, 0, 0}, 0, 0.0};
    merged.cfg.jobs = 0;
    for (std::size_t f = 0; f < vReports.size(); ++f) {
        const MatchReport& report = vReports[f];
        // This check has to come before the table lookup: the table is sized by the first file's
        // shard count, which the report is hereby known to share.
        const std::string difference = firstDifference(report, first);
        if (!difference.empty()) {
            return fileError(vPaths[f],
                             "not a shard of the same match as " + vPaths[0] + ": " + difference);
        }
        // A reference, so that storing f further down marks the shard as seen in the table itself.
        int& fileOfShard = vFileOfShard[report.cfg.shardIndex];
        if (fileOfShard >= 0) {
            std::ostringstream msg;
            msg << "shard " << report.cfg.shardIndex << "/" << report.cfg.shardCount
                << " is also in " << vPaths[fileOfShard] << ": its games would count twice";
            return fileError(vPaths[f], msg.str());
        }
        fileOfShard = static_cast<int>(f);
        MatchTally& sum = merged.tally;
        sum.games += report.tally.games;
        sum.draws += report.tally.draws;
        for (int e = 0; e < 2; ++e) {
            sum.wins[e] += report.tally.wins[e];
        }
        for (int k = 0; k < 4; ++k) {
            sum.endings[k] += report.tally.endings[k];
        }
        sum.plies += report.tally.plies;
        sum.seconds = std::max(sum.seconds, report.tally.seconds);
        merged.cfg.jobs += report.cfg.jobs;
    }
    // Gathers all gaps for one message: with shards 0 and 2 of 4 given, it reads "shards 1/4, 3/4
    // are missing".
    std::ostringstream missing;
    int numMissing = 0;
    for (int i = 0; i < first.cfg.shardCount; ++i) {
        if (vFileOfShard[i] < 0) {
            missing << (numMissing++ > 0 ? ", " : "") << i << "/" << first.cfg.shardCount;
        }
    }
    if (numMissing > 0) {
        return usageError(
            COMMAND,
            "the match is not whole: " + std::string(numMissing == 1 ? "shard " : "shards ") +
                missing.str() + (numMissing == 1 ? " is" : " are") + " missing");
    }
    // Keeps the merged time above zero even when no shard reports a positive one.
    if (merged.tally.seconds <= 0.0) {
        merged.tally.seconds = 1e-9;
    }
    // Labels the sum as shard 0 of 1, a whole match, instead of leaving the first file's shard
    // numbers on it.
    merged.cfg.shardIndex = 0;
    merged.cfg.shardCount = 1;
    std::cout << (flgTable ? writeMatchTable(merged) : writeMatchJson(merged) + "\n") << std::flush;
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
