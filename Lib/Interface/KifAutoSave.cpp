#include "Interface/KifAutoSave.h"

#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Interface {

KifAutoSave::KifAutoSave() : m_strPath(), m_flgStopped(false), m_gRecord() {
    m_gRecord.startTurn = 0;
    m_gRecord.seed = 0;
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

void KifAutoSave::startGame(std::time_t tStart) {
    m_gRecord.dice.clear();
    m_gRecord.startTime = formatRecordTime(tStart);
}

void KifAutoSave::recordDie(std::size_t ply, TDiceValue die) {
    m_gRecord.dice.resize(ply);
    m_gRecord.dice.push_back(die);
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
