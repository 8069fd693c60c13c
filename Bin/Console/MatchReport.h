#ifndef TESSARO_CONSOLE_MATCH_REPORT_H
#define TESSARO_CONSOLE_MATCH_REPORT_H

#include <string>

#include "Interface/MatchStatistics.h"
#include "SelfPlay.h"

namespace tessaro_ns {
namespace Console {

struct JsonValue;

// The games a match counted, from engine A's side (wins[0] A's, wins[1]
// B's).
struct MatchTally {
    int games;
    int wins[2];
    int draws;
    int endings[4];  // by GameEnding
    long long plies;
    double seconds;
};

// What a match run reports: its settings (cfg.games the games of the whole
// match, cfg.shardIndex and cfg.shardCount the part this run played), the
// tally, and the sequential test when one ran.
struct MatchReport {
    MatchSettings cfg;
    MatchTally tally;
    bool flgSprt = false;
    Interface::SprtSettings sprt = {0.0, 0.0, 0.0, 0.0};
    double llr = 0.0;
};

// Counts one finished game into the tally.
void tallyOutcome(MatchTally& tally, const GameOutcome& outcome);

// The report as one line of JSON: the fields of every match ("games",
// "draws", "engines", "endings", "average_plies", "plies", "seconds",
// "games_per_second", "seed", "max_plies", "movetime", "nodes", "jobs"), then
// "shard" for a part of a match and "sprt" for a sequential test.
std::string writeMatchJson(const MatchReport& report);

// The report as the table match prints.
std::string writeMatchTable(const MatchReport& report);

// Reads a report from the JSON that writeMatchJson wrote; false, with the
// fault in error, for JSON that is not such a report.
bool readMatchJson(const JsonValue& value, MatchReport& report, std::string& error);

}  // namespace Console
}  // namespace tessaro_ns

#endif
