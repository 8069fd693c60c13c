#ifndef TESSARO_INTERFACE_KIF_AUTO_SAVE_H
#define TESSARO_INTERFACE_KIF_AUTO_SAVE_H

#include <cstddef>
#include <ctime>
#include <string>

#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Interface {

class GameController;

// Keeps a KIF file of the running game up to date: it holds what the
// controller does not (the die of each action, the players, the seed, the
// dice modes, when the game started) and rewrites the whole file whenever
// asked. The first write that fails stops the saving until a file is set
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
    void setSeed(TSR_UInt32 seed) { m_gRecord.seed = seed; }
    void setAutoDice(PlayerIndex side, bool flgAuto);

    // A new game starts at this time; the dice of the old one are dropped.
    void startGame(std::time_t tStart);

    // The die under which action number ply (from 0) was played; dice of
    // actions after it, taken back since, are dropped.
    void recordDie(std::size_t ply, TDiceValue die);

    // Rewrites the file from the controller's game. Returns false and names
    // the file in error when writing fails, which stops the saving; true
    // when it was written or nothing is to be saved.
    bool save(const GameController& gcCtrl, std::string& error);

    // The record as it would be written now.
    std::string makeKifText(const GameController& gcCtrl);

private:
    KifAutoSave(const KifAutoSave&);
    KifAutoSave& operator=(const KifAutoSave&);

    std::string m_strPath;
    bool m_flgStopped;
    GameRecord m_gRecord;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
