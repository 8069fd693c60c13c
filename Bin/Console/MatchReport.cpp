/*
 * Turns the tally of a match into text and back: a finished game is counted into the totals, the
 * totals are printed as a table or as one line of JSON, and that JSON can be read again into a
 * report. The reader starts from an empty report, takes each field within a fixed range and stops
 * at the first fault, so that error describes that one. The writer and the reader share one set of
 * ending names, so a key changed for one has to change for the other. Nothing here takes a lock; a
 * tally shared between threads is guarded by its owner, as MatchCounter does.
 */
#include "MatchReport.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "CommandLine.h"
#include "JsonReader.h"

namespace tessaro_ns {
namespace Console {

namespace {

// The position in this list is the index into tally.endings, and the names are JSON keys both when
// writing and when reading. Reordering them would credit counts to the wrong ending, and renaming
// one would make reports already saved unreadable.
const char* const ENDING_NAMES[4] = {"checkmate", "no_move", "ply_cap", "forfeit"};

// Writes a name as a JSON string.
std::string jsonString(const std::string& text) {
    std::ostringstream out;
    out << '"';
    // The loop variable is unsigned because plain char may be signed: the bytes of a UTF-8 name
    // would then be negative, pass the test for control characters and be escaped. As it is, they
    // go through unchanged.
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out << '\\' << ch;
        } else if (ch < 0x20) {
            out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(ch) << std::dec;
        } else {
            out << ch;
        }
    }
    out << '"';
    return out.str();
}

// Works out the 95% Wilson interval of a rate of k in n.
void wilsonInterval(int k, int n, double& lo, double& hi) {
    const double z = 1.959964;
    // n must be above zero, since the rate and the terms below divide by it.
    const double p = double(k) / n;
    const double denom = 1.0 + z * z / n;
    // The centre is drawn from k/n towards one half, more strongly for few games, which keeps the
    // interval within 0 to 1 and gives it a width even at k = 0. For 5 in 10 it runs from about
    // 0.237 to 0.763, for 0 in 10 from 0 to about 0.278.
    const double centre = (p + z * z / (2.0 * n)) / denom;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denom;
    lo = centre - half;
    hi = centre + half;
}

// The verdict follows from the stored ratio each time it is asked for, so it cannot disagree with
// report.llr. writeMatchTable recognises an open test by the first letter of "none"; a new name
// starting with n would be printed as no decision.
const char* verdictName(const MatchReport& report) {
    switch (Interface::sprtVerdict(report.sprt, report.llr)) {
        case Interface::SPRT_ACCEPT_H0:
            return "H0";
        case Interface::SPRT_ACCEPT_H1:
            return "H1";
        default:
            return "none";
    }
}

// Finds member name of an object and reads it as a whole number within
// [lo, hi]; false with the fault in error.
bool readWhole(const JsonValue& object, const std::string& name, long long lo, long long hi,
               long long& number, std::string& error) {
    const auto it = object.members.find(name);
    if (it == object.members.end()) {
        error = "\"" + name + "\" is missing";
        return false;
    }
    // The kind is tested first because a string keeps its contents in text too: "12" in quotes
    // would otherwise pass as the number 12.
    if (it->second.kind != JsonValue::JSON_NUMBER ||
        !parseInteger(it->second.text, lo, hi, number)) {
        std::ostringstream msg;
        msg << "\"" << name << "\" must be a whole number from " << lo << " to " << hi;
        error = msg.str();
        return false;
    }
    return true;
}

// Narrows the result of readWhole to int, so hi must fit an int; the largest limit passed here is
// 100000000. On a fault number keeps its former value.
bool readInt(const JsonValue& object, const std::string& name, long long lo, long long hi,
             int& number, std::string& error) {
    long long value = 0;
    if (!readWhole(object, name, lo, hi, value, error)) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

// Finds member name of an object of the kind wanted; false with the fault.
const JsonValue* findMember(const JsonValue& object, const std::string& name, JsonValue::Kind kind,
                            const char* what, std::string& error) {
    const auto it = object.members.find(name);
    if (it == object.members.end()) {
        error = "\"" + name + "\" is missing";
        return nullptr;
    }
    if (it->second.kind != kind) {
        error = "\"" + name + "\" must be " + what;
        return nullptr;
    }
    // The pointer leads into the caller's object and holds only as long as that object lives
    // unchanged.
    return &it->second;
}

// Fills the names and wins by position: the first entry is engine A, the second B, as
// writeMatchJson puts them out. The report may be half filled when this fails.
bool readEngines(const JsonValue& value, MatchReport& report, std::string& error) {
    const JsonValue* ptrEngines =
        findMember(value, "engines", JsonValue::JSON_ARRAY, "a list of two engines", error);
    if (ptrEngines == nullptr) {
        return false;
    }
    if (ptrEngines->items.size() != 2) {
        error = "\"engines\" must list two engines";
        return false;
    }
    for (int e = 0; e < 2; ++e) {
        const JsonValue& engine = ptrEngines->items[e];
        if (engine.kind != JsonValue::JSON_OBJECT) {
            error = "\"engines\" must list two objects";
            return false;
        }
        const JsonValue* ptrName =
            findMember(engine, "name", JsonValue::JSON_STRING, "a string", error);
        // A missing name skips the reading of the wins, so its message is not overwritten. The
        // prefix then tells which entry is meant, as in: engine B: "name" is missing.
        if (ptrName == nullptr ||
            !readInt(engine, "wins", 0, 100000000, report.tally.wins[e], error)) {
            error = "engine " + std::string(e == 0 ? "A" : "B") + ": " + error;
            return false;
        }
        report.cfg.engines[e] = ptrName->text;
    }
    return true;
}

// Requires all four endings, even those with a count of 0, which writeMatchJson writes as well.
// Other keys in the object are ignored.
bool readEndings(const JsonValue& value, MatchReport& report, std::string& error) {
    const JsonValue* ptrEndings =
        findMember(value, "endings", JsonValue::JSON_OBJECT, "an object", error);
    if (ptrEndings == nullptr) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (!readInt(*ptrEndings, ENDING_NAMES[k], 0, 100000000, report.tally.endings[k], error)) {
            error = "\"endings\": " + error;
            return false;
        }
    }
    return true;
}

// Must run after "games" has been read, because a report without a shard is taken as a whole match
// of tally.games games.
bool readShard(const JsonValue& value, MatchReport& report, std::string& error) {
    report.cfg.shardIndex = 0;
    report.cfg.shardCount = 1;
    report.cfg.games = report.tally.games;
    if (value.members.count("shard") == 0) {
        return true;
    }
    const JsonValue* ptrShard =
        findMember(value, "shard", JsonValue::JSON_OBJECT, "an object", error);
    // The count is read before the index because it sets the index's upper limit: with a count of
    // 4 the index may be 0 to 3. "of_games" then replaces the default with the size of the whole
    // match, while tally.games stays the number this part played.
    if (ptrShard == nullptr ||
        !readInt(*ptrShard, "count", 1, 100000000, report.cfg.shardCount, error) ||
        !readInt(*ptrShard, "index", 0, report.cfg.shardCount - 1, report.cfg.shardIndex, error) ||
        !readInt(*ptrShard, "of_games", 1, 100000000, report.cfg.games, error)) {
        error = "\"shard\": " + error;
        return false;
    }
    return true;
}

// Checks that the counts of a report add up.
bool checkCounts(const MatchReport& report, std::string& error) {
    const MatchTally& tally = report.tally;
    const int expected = shardGameCount(report.cfg);
    // Stays empty unless a check fails, and the first failing check alone writes to it. With 100
    // games, 40 and 35 wins and 20 draws make 95 and are refused. The sums fit an int, as
    // readMatchJson admits no count above 100000000.
    std::ostringstream msg;
    if (tally.games != expected) {
        msg << "shard " << report.cfg.shardIndex << "/" << report.cfg.shardCount << " of "
            << report.cfg.games << " games holds " << expected << " games, not " << tally.games;
    } else if (tally.wins[0] + tally.wins[1] + tally.draws != tally.games) {
        msg << "the wins and draws do not add up to the " << tally.games << " games";
    } else if (tally.endings[0] + tally.endings[1] + tally.endings[2] + tally.endings[3] !=
               tally.games) {
        msg << "the endings do not add up to the " << tally.games << " games";
    }
    error = msg.str();
    return error.empty();
}

}  // namespace

// A negative winner means a draw; otherwise it indexes wins and must be 0 or 1. Each game adds one
// to either the wins or the draws and one to the endings, which keeps the sums that checkCounts
// demands. The seconds are left to the caller.
void tallyOutcome(MatchTally& tally, const GameOutcome& outcome) {
    ++tally.games;
    if (outcome.winner < 0) {
        ++tally.draws;
    } else {
        ++tally.wins[outcome.winner];
    }
    ++tally.endings[outcome.ending];
    tally.plies += outcome.plies;
}

// Needs tally.seconds above zero for the games per second; runMatch raises a zero to 1e-9 before
// calling. The average and the games per second are for the user only: readMatchJson ignores them
// and takes the total "plies", which loses nothing to rounding.
std::string writeMatchJson(const MatchReport& report) {
    const MatchSettings& cfg = report.cfg;
    const MatchTally& tally = report.tally;
    std::ostringstream out;
    out << std::fixed << std::setprecision(3);
    out << "{\"games\": " << tally.games << ", \"draws\": " << tally.draws << ", \"engines\": [";
    for (int e = 0; e < 2; ++e) {
        out << (e ? ", " : "") << "{\"name\": " << jsonString(cfg.engines[e])
            << ", \"wins\": " << tally.wins[e] << "}";
    }
    out << "], \"endings\": {";
    for (int k = 0; k < 4; ++k) {
        out << (k ? ", " : "") << "\"" << ENDING_NAMES[k] << "\": " << tally.endings[k];
    }
    out << "}, \"average_plies\": " << (tally.games ? double(tally.plies) / tally.games : 0.0)
        << ", \"plies\": " << tally.plies << ", \"seconds\": " << tally.seconds
        << ", \"games_per_second\": " << tally.games / tally.seconds << ", \"seed\": " << cfg.seed
        << ", \"max_plies\": " << cfg.maxPlies << ", \"movetime\": " << cfg.moveTime
        << ", \"nodes\": " << cfg.nodeLimit << ", \"jobs\": " << cfg.jobs;
    // Left out for a whole match, which readShard understands as shard 0 of 1.
    if (cfg.shardCount > 1) {
        out << ", \"shard\": {\"index\": " << cfg.shardIndex << ", \"count\": " << cfg.shardCount
            << ", \"of_games\": " << cfg.games << "}";
    }
    if (report.flgSprt) {
        // A stream of its own has the default number format. With the three fixed decimals of out,
        // an alpha of 0.0001 would be printed as 0.000.
        std::ostringstream hyp;
        hyp << "\"elo0\": " << report.sprt.elo0 << ", \"elo1\": " << report.sprt.elo1
            << ", \"alpha\": " << report.sprt.alpha << ", \"beta\": " << report.sprt.beta;
        out << ", \"sprt\": {" << hyp.str() << ", \"llr\": " << report.llr
            << ", \"lower\": " << Interface::sprtLowerBound(report.sprt)
            << ", \"upper\": " << Interface::sprtUpperBound(report.sprt) << ", \"result\": \""
            << verdictName(report) << "\", \"max_games\": " << cfg.games << "}";
    }
    out << "}";
    return out.str();
}

// Needs at least one game and a time above zero, since rates, averages and speed divide by them
// without a test.
std::string writeMatchTable(const MatchReport& report) {
    const MatchSettings& cfg = report.cfg;
    const MatchTally& tally = report.tally;
    std::ostringstream out;
    out << std::fixed << std::setprecision(1);
    out << "match " << cfg.engines[0] << " vs " << cfg.engines[1] << ": " << tally.games;
    // At most one of the two special headings applies, because checkMatchRequest refuses a
    // sequential test split into shards.
    if (cfg.shardCount > 1) {
        out << " games of " << cfg.games << " (shard " << cfg.shardIndex << "/" << cfg.shardCount
            << ")";
    } else if (report.flgSprt) {
        out << " games of at most " << cfg.games;
    } else {
        out << " games";
    }
    out << ", seed " << cfg.seed << ", ply cap " << cfg.maxPlies << ", " << cfg.jobs
        << (cfg.jobs == 1 ? " job" : " jobs") << "\n";
    out << "                         games    rate   95% interval\n";
    const std::string labels[3] = {"A " + cfg.engines[0] + " wins", "B " + cfg.engines[1] + " wins",
                                   "draws"};
    const int counts[3] = {tally.wins[0], tally.wins[1], tally.draws};
    for (int r = 0; r < 3; ++r) {
        double lo = 0.0;
        double hi = 0.0;
        // Each row is taken as a rate of its own against all games, so draws count in the
        // denominator of both engines' wins: 40 wins in 100 games give 40.0% however the other 60
        // ended.
        wilsonInterval(counts[r], tally.games, lo, hi);
        out << "  " << std::left << std::setw(22) << labels[r] << std::right << std::setw(7)
            << counts[r] << std::setw(7) << 100.0 * counts[r] / tally.games << "%  " << std::setw(5)
            << 100.0 * lo << "% .. " << std::setw(5) << 100.0 * hi << "%\n";
    }
    out << "ended by checkmate              " << std::setw(7) << tally.endings[ENDING_CHECKMATE]
        << "\n"
        << "ended by no move outside check  " << std::setw(7) << tally.endings[ENDING_NO_MOVE]
        << "\n"
        << "ended at the ply cap (draw)     " << std::setw(7) << tally.endings[ENDING_PLY_CAP]
        << "\n"
        << "ended by an engine's forfeit    " << std::setw(7) << tally.endings[ENDING_FORFEIT]
        << "\n"
        << "average plies                   " << std::setw(9) << double(tally.plies) / tally.games
        << "\n"
        << std::setprecision(2) << "time                            " << std::setw(10)
        << tally.seconds << " s\n"
        << std::setprecision(1) << "games per second                " << std::setw(9)
        << tally.games / tally.seconds << "\n";
    if (report.flgSprt) {
        const char* verdict = verdictName(report);
        // Again a stream with the default format, as one fixed decimal would turn an alpha of 0.05
        // into 0.1.
        std::ostringstream hyp;
        hyp << "SPRT elo0 " << report.sprt.elo0 << ", elo1 " << report.sprt.elo1 << ", alpha "
            << report.sprt.alpha << ", beta " << report.sprt.beta;
        out << std::setprecision(2) << hyp.str() << ": LLR " << report.llr << " ("
            << Interface::sprtLowerBound(report.sprt) << ", "
            << Interface::sprtUpperBound(report.sprt) << "), "
            << (verdict[0] == 'n' ? std::string("no decision") : verdict + std::string(" accepted"))
            << " after " << tally.games << " games\n";
    }
    return out.str();
}

bool readMatchJson(const JsonValue& value, MatchReport& report, std::string& error) {
    // Clears whatever the caller's report held, so nothing of an earlier reading remains. After a
    // failure the report may be partly filled and should not be used.
    report = MatchReport();
    MatchTally& tally = report.tally;
    MatchSettings& cfg = report.cfg;
    if (value.kind != JsonValue::JSON_OBJECT) {
        error = "not a JSON object";
        return false;
    }
    if (value.members.count("sprt") != 0) {
        error = "the result of a sequential test (\"sprt\"), which stopped on its own games";
        return false;
    }
    // Both are read as long long because their ranges go beyond a 32-bit int, and are narrowed to
    // the types of the settings once everything has been read.
    long long seed = 0;
    long long nodes = 0;
    const auto itSeconds = value.members.find("seconds");
    // The order matters: readShard relies on the games read first. The limit of the plies is the
    // largest match allowed, 100000000 games of 1000000 plies each. "nodes" may be 0 here,
    // although the option --nodes starts at 1.
    if (!readInt(value, "games", 1, 100000000, tally.games, error) ||
        !readInt(value, "draws", 0, 100000000, tally.draws, error) ||
        !readEngines(value, report, error) || !readEndings(value, report, error) ||
        !readWhole(value, "plies", 0, 100000000000000LL, tally.plies, error) ||
        !readWhole(value, "seed", 0, 4294967295LL, seed, error) ||
        !readInt(value, "max_plies", 1, 1000000, cfg.maxPlies, error) ||
        !readInt(value, "movetime", 1, 3600000, cfg.moveTime, error) ||
        !readWhole(value, "nodes", 0, 1000000000000LL, nodes, error) ||
        !readInt(value, "jobs", 1, 1024, cfg.jobs, error) || !readShard(value, report, error)) {
        return false;
    }
    if (itSeconds == value.members.end() || itSeconds->second.kind != JsonValue::JSON_NUMBER) {
        error = "\"seconds\" must be a number";
        return false;
    }
    tally.seconds = std::strtod(itSeconds->second.text.c_str(), nullptr);
    cfg.seed = static_cast<TSR_UInt32>(seed);
    cfg.nodeLimit = static_cast<unsigned long long>(nodes);
    // Comes last because it compares the tally with the shard settings, and both must be complete
    // by then.
    return checkCounts(report, error);
}

}  // namespace Console
}  // namespace tessaro_ns
