#include "SelfPlay.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Interface/GameController.h"
#include "Interface/GameRecord.h"
#include "Interface/TurnRule.h"
#include "Signature.h"
#include "UsiPlayer.h"

namespace tessaro_ns {
namespace Console {

namespace {

using Interface::GameController;

// Asks the side's player for its action: the controller's engine, or the
// outside engine when the side has one. ERR_ILLEGAL_ACTION when the side
// has no action, ERR_FAILURE when the outside engine failed.
ErrCode askPlayer(GameController& gcCtrl, UsiPlayer* ptrOutside,
                  GameController::ActionView& actView) {
    if (ptrOutside == nullptr) {
        return gcCtrl.computeBestAction(actView);
    }
    if (Interface::judgeGameEnding(gcCtrl) != Interface::GAME_GOES_ON) {
        return ERR_ILLEGAL_ACTION;
    }
    return ptrOutside->chooseAction(gcCtrl, actView) ? ERR_SUCCESS : ERR_FAILURE;
}

// Writes the records a match asks for of one finished game.
std::string saveGameRecords(const MatchSettings& cfg, int index, const GameController& gcCtrl,
                            const std::vector<TDiceValue>& vDice, GameEnding ending,
                            Interface::GameRecord::Ending endForfeit, const std::string& note) {
    Interface::GameRecord gRecord;
    Interface::collectGameRecord(gcCtrl, gRecord);
    const PlayerIndex sideOfA = (index % 2 == 0) ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
    gRecord.names[sideOfA] = cfg.engines[0];
    gRecord.names[sideOfA ^ Common::PLAYER_OPPOSITE] = cfg.engines[1];
    gRecord.dice = vDice;
    gRecord.startTime = Interface::formatRecordTime(std::time(nullptr));
    // Each game starts its own stream, so no output is drawn before it.
    gRecord.seed = gameDiceSeed(cfg.seed, index);
    gRecord.seedDraws = 0;
    gRecord.flgAutoDice[0] = gRecord.flgAutoDice[1] = true;
    // A game stopped at the cap ended on no board rule; a forfeit is the
    // loss of the side to move.
    if (ending == ENDING_PLY_CAP) {
        gRecord.ending = Interface::GameRecord::RECORD_ABORTED;
    } else if (ending == ENDING_FORFEIT) {
        gRecord.ending = endForfeit;
        gRecord.endNote = note;
    }
    std::string error;
    if (!cfg.kifDir.empty()) {
        Interface::saveRecordFile(cfg.kifDir + "/" + recordFileName(cfg, index, "kifu"),
                                  Interface::writeKifRecord(gRecord), error);
    }
    if (error.empty() && !cfg.csaDir.empty()) {
        Interface::saveRecordFile(cfg.csaDir + "/" + recordFileName(cfg, index, "csa"),
                                  Interface::writeCsaRecord(gRecord), error);
    }
    return error;
}

}  // namespace

std::string recordFileName(const MatchSettings& cfg, int index, const std::string& extension) {
    const std::size_t width = std::to_string(cfg.games > 1 ? cfg.games - 1 : 0).size();
    std::string digits = std::to_string(index);
    digits.insert(0, width > digits.size() ? width - digits.size() : 0, '0');
    return "game-" + digits + "." + extension;
}

TSR_UInt32 gameDiceSeed(TSR_UInt32 seed, int index) {
    return seed ^ (static_cast<TSR_UInt32>(index) * 0x9E3779B9u);
}

// Plays one game: roll the die (6 in check), ask the side's player, play its
// action, pass the turn, until a side has no action or the cap is reached.
GameOutcome playSelfPlayGame(const MatchSettings& cfg, int index) {
    GameController gcCtrl;
    const PlayerIndex sideOfA = (index % 2 == 0) ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
    std::unique_ptr<UsiPlayer> ptrOutside[Common::NUM_PLAYERS];
    for (int e = 0; e < 2; ++e) {
        const PlayerIndex side = e == 0 ? sideOfA : sideOfA ^ Common::PLAYER_OPPOSITE;
        if (UsiPlayer::isUsiName(cfg.engines[e])) {
            ptrOutside[side].reset(new UsiPlayer(cfg.engines[e], cfg.moveTime));
        } else {
            gcCtrl.setComputerEngine(side, cfg.engines[e]);
            Engine::SearchLimits limits;
            limits.moveTimeMs = cfg.moveTime;
            limits.nodeLimit = cfg.nodeLimit;
            gcCtrl.getComputerEngine(side)->setSearchLimits(limits);
        }
    }
    gcCtrl.resetGame();
    Common::MersenneTwister rndDice(gameDiceSeed(cfg.seed, index));

    GameOutcome outcome = {-1, ENDING_PLY_CAP, 0, SIGNATURE_BASIS, std::string(), std::string()};
    const bool flgRecord = !cfg.kifDir.empty() || !cfg.csaDir.empty();
    std::vector<TDiceValue> vDice;
    Interface::GameRecord::Ending endForfeit = Interface::GameRecord::RECORD_ILLEGAL_ACTION;
    std::string note;
    for (;;) {
        const PlayerIndex side = gcCtrl.getCurrentPlayer();
        if (outcome.plies >= cfg.maxPlies) {
            if (Interface::judgeGameEnding(gcCtrl) == Interface::GAME_GOES_ON) {
                break;
            }
        } else {
            gcCtrl.setConstraint(Interface::rollTurnDie(gcCtrl, rndDice));
            GameController::ActionView actView = {};
            const ErrCode errMove = askPlayer(gcCtrl, ptrOutside[side].get(), actView);
            if (errMove == ERR_FAILURE) {
                const int e = side == sideOfA ? 0 : 1;
                outcome.winner = 1 - e;
                outcome.ending = ENDING_FORFEIT;
                outcome.fault = std::string(e == 0 ? "A " : "B ") + cfg.engines[e] + " loses: it " +
                                ptrOutside[side]->fault();
                endForfeit = recordEndingOf(ptrOutside[side]->faultKind());
                note = forfeitNote(side, *ptrOutside[side], cfg.engines[e]);
                break;
            }
            if (errMove == ERR_SUCCESS) {
                if (flgRecord) {
                    vDice.push_back(Interface::recordedDie(gcCtrl));
                }
                Interface::playTurnAction(gcCtrl, actView);
                ++outcome.plies;
                outcome.moveHash = foldAction(outcome.moveHash, actView);
                continue;
            }
        }
        const bool flgMated = Interface::judgeGameEnding(gcCtrl) == Interface::GAME_CHECKMATE;
        const PlayerIndex winnerSide = Interface::winnerWithoutAction(gcCtrl, side);
        outcome.winner = (winnerSide == sideOfA) ? 0 : 1;
        outcome.ending = flgMated ? ENDING_CHECKMATE : ENDING_NO_MOVE;
        break;
    }
    outcome.moveHash = foldSignature(outcome.moveHash, outcome.winner);
    outcome.moveHash = foldSignature(outcome.moveHash, outcome.ending);
    if (flgRecord) {
        outcome.recordError =
            saveGameRecords(cfg, index, gcCtrl, vDice, outcome.ending, endForfeit, note);
    }
    return outcome;
}

int shardGameCount(const MatchSettings& cfg) {
    return cfg.games > cfg.shardIndex ? (cfg.games - cfg.shardIndex - 1) / cfg.shardCount + 1 : 0;
}

int shardGameIndex(const MatchSettings& cfg, int k) {
    return cfg.shardIndex + k * cfg.shardCount;
}

// Runs the games on worker threads that take the next unplayed game of the
// shard; each outcome is handed on as its game ends and then forgotten, so
// memory stays the same however many games the match has. The calling
// thread only reports progress.
void playMatch(const MatchSettings& cfg, const std::function<bool(int, const GameOutcome&)>& ended,
               const std::function<void(int, bool)>& progress) {
    const int numGames = shardGameCount(cfg);
    std::atomic<int> nextGame(0);
    std::atomic<bool> flgStop(false);
    std::mutex mtxDone;
    std::condition_variable cvDone;
    int numDone = 0;
    const int numJobs = cfg.jobs < numGames ? cfg.jobs : numGames;
    int numRunning = numJobs;
    std::exception_ptr errFirst;

    auto worker = [&]() {
        // Traces are per thread: this one discards them, so no two games
        // share the standard error stream.
        Engine::EngineBase::setTraceStream(nullptr);
        for (int k = nextGame++; k < numGames && !flgStop; k = nextGame++) {
            const int index = shardGameIndex(cfg, k);
            GameOutcome outcome = {};
            std::exception_ptr err;
            try {
                outcome = playSelfPlayGame(cfg, index);
            } catch (...) {
                err = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mtxDone);
            if (err && !errFirst) {
                errFirst = err;
            }
            if (!err && !ended(index, outcome)) {
                flgStop = true;
            }
            ++numDone;
            cvDone.notify_one();
        }
        std::lock_guard<std::mutex> lock(mtxDone);
        --numRunning;
        cvDone.notify_one();
    };

    std::vector<std::thread> vThreads;
    for (int j = 0; j < numJobs; ++j) {
        vThreads.emplace_back(worker);
    }
    {
        std::unique_lock<std::mutex> lock(mtxDone);
        while (numRunning > 0) {
            cvDone.wait_for(lock, std::chrono::milliseconds(250));
            const int numNow = numDone;
            if (numRunning > 0) {
                lock.unlock();
                progress(numNow, false);
                lock.lock();
            }
        }
    }
    for (std::thread& t : vThreads) {
        t.join();
    }
    if (errFirst) {
        std::rethrow_exception(errFirst);
    }
    progress(numDone, true);
}

}  // namespace Console
}  // namespace tessaro_ns
