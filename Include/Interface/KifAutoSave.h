#ifndef TESSARO_INTERFACE_KIF_AUTO_SAVE_H
#define TESSARO_INTERFACE_KIF_AUTO_SAVE_H

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Common {
class MersenneTwister;
}  // namespace Common

namespace Interface {

class GameController;

// The name a new game's record takes so that the record at path, another
// game's, is kept: the number 2, 3, ... added to the name before its
// extension ("game2.kifu" -> "game2-2.kifu"; a name that already ends in
// such a number counts on from it), the first that names no file.
std::string nextRecordFileName(const std::string& path);

// Keeps a KIF file of the running game up to date: it holds what the
// controller does not (the die of each action, the players, the dice
// stream, the dice modes, when the game started) and rewrites the whole
// file whenever asked.
//
// The record's dice replay from its header: the seed and the outputs drawn
// from it before the first move. Told where the generator stands before
// each automatic die is drawn, it marks the moves where the stream is not
// where such a replay would be (a new seed, dice drawn for moves taken
// back, a die rolled by hand). The first write that fails stops the saving until a file is set
// again, so the player hears of it once and the game goes on.
class KifAutoSave {
public:
    KifAutoSave();

    // The file; an empty name saves nothing. Setting it starts saving anew.
    void setFile(const std::string& path);
    const std::string& getFile() const { return m_strPath; }
    bool isSaving() const { return !m_strPath.empty() && !m_flgStopped; }

    // Header of the record
    void setPlayerName(PlayerIndex side, const std::string& name);
    void setAutoDice(PlayerIndex side, bool flgAuto);

    // The dice stream as the game starts: the seed in effect and the
    // outputs already drawn from it. setSeed(seed) is setDiceStart(seed, 0).
    void setDiceStart(TSR_UInt32 seed, TSR_UInt64 draws);
    void setDiceStart(const Common::MersenneTwister& rndGen);
    void setSeed(TSR_UInt32 seed) { setDiceStart(seed, 0); }

    // A new game starts at this time; the dice and the stream marks of the
    // old one are dropped.
    void startGame(std::time_t tStart);

    // The generator stands at seed with draws outputs taken, and the die of
    // action number ply (from 0) is about to be drawn from it. Call it for
    // every automatic die, right before the draw (a side in check draws
    // none). Where a replay would stand elsewhere (the generator seeded
    // anew, outputs drawn since that a replay does not draw), the move is
    // marked with the stream; what was told for later actions is dropped.
    void noteDieDraw(std::size_t ply, TSR_UInt32 seed, TSR_UInt64 draws);
    void noteDieDraw(std::size_t ply, const Common::MersenneTwister& rndGen);

    // The die under which action number ply (from 0) was played; dice and
    // draws told of actions after it, taken back since, are dropped.
    void recordDie(std::size_t ply, TDiceValue die);

    // The die of each action recorded so far, oldest first; after a take
    // back the list may still hold the dice of actions taken back.
    const std::vector<TDiceValue>& getDice() const { return m_gRecord.dice; }

    // The side to move lost off the board (a resignation, a foul); note
    // says how. It ends the record until a new game or a new move.
    void setOffBoardEnding(GameRecord::Ending ending, const std::string& note);

    // Rewrites the file from the controller's game. Returns false and names
    // the file in error when writing fails, which stops the saving; true
    // when it was written or nothing is to be saved.
    bool save(const GameController& gcCtrl, std::string& error);

    // The record as it would be written now.
    std::string makeKifText(const GameController& gcCtrl);

private:
    KifAutoSave(const KifAutoSave&);
    KifAutoSave& operator=(const KifAutoSave&);

    // Where the generator stood before the die of an action was drawn.
    struct DrawPoint {
        std::size_t ply;
        TSR_UInt32 seed;
        TSR_UInt64 draws;
    };

    void dropFrom(std::size_t ply);

    std::string m_strPath;
    bool m_flgStopped;
    GameRecord m_gRecord;
    GameRecord::Ending m_endOffBoard;  // RECORD_RUNNING while none is set
    std::string m_strEndNote;
    std::vector<DrawPoint> m_vDraws;  // by ply, oldest first
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
