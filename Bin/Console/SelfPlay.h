#ifndef TESSARO_CONSOLE_SELF_PLAY_H
#define TESSARO_CONSOLE_SELF_PLAY_H

#include <functional>
#include <string>

#include "Common/ConfiguredTessaro.h"

namespace tessaro_ns {
namespace Console {

// Computer players meeting as the window game lets them meet with automatic
// dice on both sides: each turn's die comes from a MersenneTwister, a side
// in check plays with 6 and draws nothing, every move goes through the
// controller with its history.
//
// Game i (from 0) seeds its die generator with seed XOR (i * 0x9E3779B9),
// modulo 2^32, so game 0 replays the die stream of the window game (seeded
// Common::DICE_START_SEED by default) and each game's dice depend on the seed and its index
// alone, never on which thread plays it. Engine A is black in even games,
// white in odd ones; both players are created fresh for each game. An
// outside engine ("usi:COMMAND") is a program started for the game; when
// it fails to give a move it may play, it loses the game.
//
// A match may be split into shards: shard I of N plays exactly the games of
// the whole match whose index is I modulo N, each with the seed and colours
// it has in the whole match.

struct MatchSettings {
    std::string engines[2];  // A, then B
    int games;
    TSR_UInt32 seed;
    int maxPlies;
    int jobs;
    int moveTime;        // milliseconds a move for outside engines and searching levels
    std::string kifDir;  // where each game's KIF record goes; empty for none
    std::string csaDir;  // the same for CSA records
    unsigned long long nodeLimit = 0;  // positions a move for searching levels; 0 none
    int shardIndex = 0;                // this run plays the games whose index is
    int shardCount = 1;                // shardIndex modulo shardCount
};

// How one game ended.
enum GameEnding {
    ENDING_CHECKMATE,  // the side to move had no action while in check
    ENDING_NO_MOVE,    // the side to move had no action outside check
    ENDING_PLY_CAP,    // the ply cap was reached: a draw
    ENDING_FORFEIT     // an outside engine failed to give a move it may play
};

struct GameOutcome {
    int winner;  // 0 engine A, 1 engine B, -1 a draw
    GameEnding ending;
    int plies;
    unsigned long long moveHash;  // fold of every action played and the ending
    std::string fault;            // after a forfeit: who failed and how
    std::string recordError;      // why a record file could not be written
};

// Name of game index's record file in a folder: "game-07.kifu" for index 7
// of 12 games.
std::string recordFileName(const MatchSettings& cfg, int index, const std::string& extension);

// Seed of game index's die generator.
TSR_UInt32 gameDiceSeed(TSR_UInt32 seed, int index);

// Plays one game of a match to its end.
GameOutcome playSelfPlayGame(const MatchSettings& cfg, int index);

// How many games the shard of cfg plays, and the index of its k-th game.
int shardGameCount(const MatchSettings& cfg);
int shardGameIndex(const MatchSettings& cfg, int k);

// Plays the games of the match's shard on cfg.jobs threads, whose engine
// traces are dropped, taking them in the order of their index.
// ended(index, outcome) is called once per game as it ends, in the order
// games end and never two at a time; when it returns false no further game
// is started (the games running are played out and handed on too).
// progress(done, final) is called on the calling thread, at least once a
// quarter second while games run and once at the end with final set. A game
// that throws stops no other; the first exception is thrown again once all
// games are over.
void playMatch(const MatchSettings& cfg, const std::function<bool(int, const GameOutcome&)>& ended,
               const std::function<void(int, bool)>& progress);

}  // namespace Console
}  // namespace tessaro_ns

#endif
