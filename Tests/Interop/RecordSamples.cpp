// Writes the records of a few self-play games for the interoperability
// check: each game as KIF and as CSA in the given folder, and on standard
// output one manifest line per record: file, the final position as the
// game's own SFEN, and what the record must show.

#include <cstdio>
#include <iostream>
#include <string>

#include "Common/ConfiguredTessaro.h"
#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Game/Sfen.h"
#include "Interface/GameController.h"
#include "Interface/GameRecord.h"
#include "Interface/TurnRule.h"

namespace {

using tessaro_ns::Interface::GameController;
using tessaro_ns::Interface::GameRecord;
namespace Common = tessaro_ns::Common;
namespace Game = tessaro_ns::Game;
namespace Interface = tessaro_ns::Interface;

struct SampleGame {
    const char* name;
    const char* sfen;
    const char* engines[2];
    TSR_UInt32 seed;
};

// The initial position and two others, one with white to move, all with
// pieces in hand to drop and pieces near the far rows.
const SampleGame s_tblGames[] = {
    {"initial-a", Game::INITIAL_SFEN, {"level1", "level0"}, 13579},
    {"initial-b", Game::INITIAL_SFEN, {"level0", "level2"}, 97531},
    {"hands-a", "2k2/5/1r3/5/2K2 b BGSPbgsp 1", {"level1", "level0"}, 2024},
    {"hands-b", "2k2/5/1r3/5/2K2 b BGSPbgsp 1", {"level0", "level1"}, 77},
    {"white-a", "k4/2S2/5/p4/4K w BRgp 1", {"level0", "level1"}, 4242},
    {"white-b", "k4/2S2/5/p4/4K w BRgp 1", {"level2", "level0"}, 31337},
};
const int MAX_PLIES = 160;

// Plays a game with automatic dice until a side has no action or the cap.
bool playGame(const SampleGame& sg, GameController& gcCtrl, GameRecord& gRecord) {
    Game::SfenPosition pos = {};
    std::string error;
    if (!Game::parseSfen(sg.sfen, pos, error)) {
        std::cerr << sg.name << ": " << error << std::endl;
        return false;
    }
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(pos.state, bufView);
    gcCtrl.setupPosition(bufView, pos.turn);
    for (int side = 0; side < 2; ++side) {
        gcCtrl.setComputerEngine(side, sg.engines[side]);
    }
    Common::MersenneTwister rndDice(sg.seed);
    for (int ply = 0; ply < MAX_PLIES; ++ply) {
        gcCtrl.setConstraint(Interface::rollTurnDie(gcCtrl, rndDice));
        GameController::ActionView actView = {};
        if (gcCtrl.computeBestAction(actView) != tessaro_ns::ERR_SUCCESS) {
            break;
        }
        gRecord.dice.push_back(gcCtrl.getConstraint());
        Interface::playTurnAction(gcCtrl, actView);
    }
    Interface::collectGameRecord(gcCtrl, gRecord);
    if (gRecord.ending == GameRecord::RECORD_RUNNING) {
        gRecord.ending = GameRecord::RECORD_ABORTED;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::string error;
    if (Interface::saveRecordFile(path, text, error) != tessaro_ns::ERR_SUCCESS) {
        std::cerr << error << std::endl;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_samples FOLDER" << std::endl;
        return 2;
    }
    const std::string folder = argv[1];
    for (const SampleGame& sg : s_tblGames) {
        GameController gcCtrl;
        GameRecord gRecord = {};
        gRecord.names[0] = sg.engines[0];
        gRecord.names[1] = sg.engines[1];
        gRecord.startTime = Interface::formatRecordTime(0);
        gRecord.seed = sg.seed;
        gRecord.flgAutoDice[0] = gRecord.flgAutoDice[1] = true;
        if (!playGame(sg, gcCtrl, gRecord)) {
            return 1;
        }
        const std::string finalSfen =
            Game::writeSfen(gcCtrl.getBoardState().getInternState(), gcCtrl.getCurrentPlayer());
        std::string wanted = std::string(sg.sfen) == Game::INITIAL_SFEN ? "" : "diagram";
        if (gRecord.ending == GameRecord::RECORD_CHECKMATE) {
            wanted += wanted.empty() ? "checkmate" : ",checkmate";
        }
        const std::string base = folder + "/" + sg.name;
        if (!writeFile(base + ".kifu", Interface::writeKifRecord(gRecord)) ||
            !writeFile(base + ".csa", Interface::writeCsaRecord(gRecord))) {
            return 1;
        }
        std::cout << base << ".kifu\t" << finalSfen << "\t" << (wanted.empty() ? "-" : wanted)
                  << "\n"
                  << base << ".csa\t" << finalSfen << "\t-\n";
    }
    return 0;
}
