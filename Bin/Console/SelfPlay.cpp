#include "SelfPlay.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <ostream>
#include <thread>

#include "ConsoleGame.h"
#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Interface/GameController.h"
#include "Interface/TurnRule.h"

namespace tessaro_ns {
namespace Console {

namespace {

using Interface::GameController;

bool hasLegalAction(const GameController& gcCtrl) {
    GameController::ActionViewList actList;
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, actList);
    return !actList.empty();
}

}  // namespace

TSR_UInt32 gameDiceSeed(TSR_UInt32 seed, int index) {
    return seed ^ (static_cast<TSR_UInt32>(index) * 0x9E3779B9u);
}

// Plays one game: roll the die (6 in check), ask the side's player, play its
// action, pass the turn, until a side has no action or the cap is reached.
GameOutcome playSelfPlayGame(const MatchSettings& cfg, int index) {
    GameController gcCtrl;
    const PlayerIndex sideOfA = (index % 2 == 0) ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
    gcCtrl.setComputerEngine(sideOfA, cfg.engines[0]);
    gcCtrl.setComputerEngine(sideOfA ^ Common::PLAYER_OPPOSITE, cfg.engines[1]);
    gcCtrl.resetGame();
    Common::MersenneTwister rndDice(gameDiceSeed(cfg.seed, index));

    GameOutcome outcome = {-1, ENDING_PLY_CAP, 0, SIGNATURE_BASIS};
    for (;;) {
        const PlayerIndex side = gcCtrl.getCurrentPlayer();
        const bool flgCheck = gcCtrl.isCheckState(side) != BOOL_FALSE;
        if (outcome.plies >= cfg.maxPlies) {
            if (hasLegalAction(gcCtrl)) {
                break;
            }
        } else {
            gcCtrl.setConstraint(Interface::rollTurnDie(gcCtrl, rndDice));
            GameController::ActionView actView = {};
            if (gcCtrl.computeBestAction(actView) == ERR_SUCCESS) {
                Interface::playTurnAction(gcCtrl, actView);
                ++outcome.plies;
                outcome.moveHash = foldAction(outcome.moveHash, actView);
                continue;
            }
        }
        const PlayerIndex winnerSide = winnerWithoutAction(gcCtrl, side);
        outcome.winner = (winnerSide == sideOfA) ? 0 : 1;
        outcome.ending = flgCheck ? ENDING_CHECKMATE : ENDING_NO_MOVE;
        break;
    }
    outcome.moveHash = foldSignature(outcome.moveHash, outcome.winner);
    outcome.moveHash = foldSignature(outcome.moveHash, outcome.ending);
    return outcome;
}

// Runs the games on worker threads that take the next unplayed game index;
// the calling thread only reports progress.
std::vector<GameOutcome> playMatch(const MatchSettings& cfg,
                                   const std::function<void(int)>& progress) {
    std::vector<GameOutcome> vOutcomes(cfg.games);
    std::atomic<int> nextGame(0);
    std::mutex mtxDone;
    std::condition_variable cvDone;
    int numDone = 0;
    std::exception_ptr errFirst;

    auto worker = [&]() {
        // Traces are per thread: this one discards them, so no two games
        // share the standard error stream.
        Engine::EngineBase::setTraceStream(nullptr);
        for (int i = nextGame++; i < cfg.games; i = nextGame++) {
            GameOutcome outcome = {};
            std::exception_ptr err;
            try {
                outcome = playSelfPlayGame(cfg, i);
            } catch (...) {
                err = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mtxDone);
            vOutcomes[i] = outcome;
            if (err && !errFirst) {
                errFirst = err;
            }
            ++numDone;
            cvDone.notify_one();
        }
    };

    const int numJobs = cfg.jobs < cfg.games ? cfg.jobs : cfg.games;
    std::vector<std::thread> vThreads;
    for (int j = 0; j < numJobs; ++j) {
        vThreads.emplace_back(worker);
    }
    {
        std::unique_lock<std::mutex> lock(mtxDone);
        while (numDone < cfg.games) {
            cvDone.wait_for(lock, std::chrono::milliseconds(250));
            const int numNow = numDone;
            if (numNow < cfg.games) {
                lock.unlock();
                progress(numNow);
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
    progress(cfg.games);
    return vOutcomes;
}

}  // namespace Console
}  // namespace tessaro_ns
