#include "Interface/KifAutoSave.h"

#include "Common/MersenneTwister.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Interface {

KifAutoSave::KifAutoSave() : m_strPath(), m_flgStopped(false), m_gRecord() {
    m_gRecord.startTurn = 0;
    m_gRecord.seed = 0;
    m_gRecord.seedDraws = 0;
    m_gRecord.flgAutoDice[0] = true;
    m_gRecord.flgAutoDice[1] = true;
    m_gRecord.ending = GameRecord::RECORD_RUNNING;
    m_gRecord.startTime = formatRecordTime(std::time(nullptr));
}

void KifAutoSave::setFile(const std::string& path) {
    m_strPath = path;
    m_flgStopped = false;
}

void KifAutoSave::setPlayerName(PlayerIndex side, const std::string& name) {
    m_gRecord.names[side] = name;
}

void KifAutoSave::setAutoDice(PlayerIndex side, bool flgAuto) {
    m_gRecord.flgAutoDice[side] = flgAuto;
}

void KifAutoSave::setDiceStart(TSR_UInt32 seed, TSR_UInt64 draws) {
    m_gRecord.seed = seed;
    m_gRecord.seedDraws = draws;
}

void KifAutoSave::setDiceStart(const Common::MersenneTwister& rndGen) {
    setDiceStart(rndGen.getSeedValue(), rndGen.getDrawCount());
}

void KifAutoSave::startGame(std::time_t tStart) {
    m_gRecord.dice.clear();
    m_gRecord.streamMarks.clear();
    m_vDraws.clear();
    m_gRecord.startTime = formatRecordTime(tStart);
}

// Forgets the draws and marks told of actions from ply on.
void KifAutoSave::dropFrom(std::size_t ply) {
    while (!m_vDraws.empty() && m_vDraws.back().ply >= ply) {
        m_vDraws.pop_back();
    }
    std::vector<GameRecord::DiceStreamMark>& vMarks = m_gRecord.streamMarks;
    while (!vMarks.empty() && vMarks.back().ply >= ply) {
        vMarks.pop_back();
    }
}

// A replay stands one output past the last automatic die before this one,
// or where the header starts it.
void KifAutoSave::noteDieDraw(std::size_t ply, TSR_UInt32 seed, TSR_UInt64 draws) {
    dropFrom(ply);
    const bool flgFirst = m_vDraws.empty();
    const TSR_UInt32 seedReplay = flgFirst ? m_gRecord.seed : m_vDraws.back().seed;
    const TSR_UInt64 drawsReplay = flgFirst ? m_gRecord.seedDraws : m_vDraws.back().draws + 1;
    if (seed != seedReplay || draws != drawsReplay) {
        m_gRecord.streamMarks.push_back(GameRecord::DiceStreamMark{ply, seed, draws});
    }
    m_vDraws.push_back(DrawPoint{ply, seed, draws});
}

void KifAutoSave::noteDieDraw(std::size_t ply, const Common::MersenneTwister& rndGen) {
    noteDieDraw(ply, rndGen.getSeedValue(), rndGen.getDrawCount());
}

void KifAutoSave::recordDie(std::size_t ply, TDiceValue die) {
    m_gRecord.dice.resize(ply);
    m_gRecord.dice.push_back(die);
    dropFrom(ply + 1);
}

std::string KifAutoSave::makeKifText(const GameController& gcCtrl) {
    collectGameRecord(gcCtrl, m_gRecord);
    // Dice of actions taken back since they were played belong to no action.
    if (m_gRecord.dice.size() > m_gRecord.actions.size()) {
        m_gRecord.dice.resize(m_gRecord.actions.size());
    }
    return writeKifRecord(m_gRecord);
}

bool KifAutoSave::save(const GameController& gcCtrl, std::string& error) {
    if (!isSaving()) {
        return true;
    }
    if (saveRecordFile(m_strPath, makeKifText(gcCtrl), error) != ERR_SUCCESS) {
        m_flgStopped = true;
        return false;
    }
    return true;
}

}  // namespace Interface
}  // namespace tessaro_ns
