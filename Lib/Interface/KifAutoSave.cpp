/*
 * Gathers what a KIF record of the running game needs, writes it to a file on request, and finds
 * free numbered file names. Dice, generator positions and an ending reached off the board pile up
 * in the object by ply, while the controller's game is collected only when the text is made. After
 * a take-back, noting or recording at an earlier ply cuts what was held for later ones, so a
 * replayed turn replaces the old. The dice start belongs in place before the first noted draw,
 * which is compared with it.
 */
#include "Interface/KifAutoSave.h"

#include <fstream>
#include <string>

#include "Common/MersenneTwister.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Interface {

namespace {

bool fileExists(const std::string& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return file.good();
}

}  // namespace

// Counting starts at 2 for a plain name: "game.kif" tries "game-2.kif", then "game-3.kif", until a
// name is free, and "game-7.kif" goes on with "game-8.kif".
std::string nextRecordFileName(const std::string& path) {
    // The extension is what follows the last dot of the file's own name.
    const std::size_t posName = path.find_last_of("/\\");
    const std::size_t posDot = path.rfind('.');
    const bool flgExt =
        posDot != std::string::npos && (posName == std::string::npos || posDot > posName + 1);
    std::string stem = flgExt ? path.substr(0, posDot) : path;
    const std::string ext = flgExt ? path.substr(posDot) : std::string();
    // A stem ending in "-N" is one of the numbered names: count on from N.
    unsigned long number = 1;
    const std::size_t posDash = stem.rfind('-');
    // A dash in a directory name does not count. Six digits at most keep stoul within range, so
    // "rec-1234567" keeps its whole stem and becomes "rec-1234567-2".
    if (posDash != std::string::npos && posDash + 1 < stem.size() &&
        (posName == std::string::npos || posDash > posName) &&
        stem.find_first_not_of("0123456789", posDash + 1) == std::string::npos &&
        stem.size() - posDash - 1 <= 6) {
        number = std::stoul(stem.substr(posDash + 1));
        stem.erase(posDash);
    }
    for (;;) {
        ++number;
        const std::string candidate = stem + "-" + std::to_string(number) + ext;
        if (!fileExists(candidate)) {
            return candidate;
        }
    }
}

KifAutoSave::KifAutoSave()
    : m_strPath(), m_flgStopped(false), m_gRecord(), m_endOffBoard(GameRecord::RECORD_RUNNING) {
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

// Names, dice modes, the dice start and the file stay. If the generator has moved on since that
// start, the first noteDieDraw of the new game adds a mark.
void KifAutoSave::startGame(std::time_t tStart) {
    m_gRecord.dice.clear();
    m_gRecord.streamMarks.clear();
    m_vDraws.clear();
    m_endOffBoard = GameRecord::RECORD_RUNNING;
    m_gRecord.startTime = formatRecordTime(tStart);
}

// Forgets the draws and marks told of actions from ply on.
void KifAutoSave::dropFrom(std::size_t ply) {
    // Both lists rise by ply, because noteDieDraw cuts before it appends, so removing from the
    // back is enough.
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
    // With a header of seed 7 and 0 draws, dice noted at 0 and 1 draws need no mark; a third at 5
    // does, since a replay would stand at 2.
    if (seed != seedReplay || draws != drawsReplay) {
        m_gRecord.streamMarks.push_back(GameRecord::DiceStreamMark{ply, seed, draws});
    }
    m_vDraws.push_back(DrawPoint{ply, seed, draws});
}

void KifAutoSave::noteDieDraw(std::size_t ply, const Common::MersenneTwister& rndGen) {
    noteDieDraw(ply, rndGen.getSeedValue(), rndGen.getDrawCount());
}

// The resize drops dice from ply on, so the new one lands at index ply. The draw noted for this
// same ply is kept, hence ply + 1.
void KifAutoSave::recordDie(std::size_t ply, TDiceValue die) {
    m_gRecord.dice.resize(ply);
    m_gRecord.dice.push_back(die);
    dropFrom(ply + 1);
    m_endOffBoard = GameRecord::RECORD_RUNNING;
}

void KifAutoSave::setOffBoardEnding(GameRecord::Ending ending, const std::string& note) {
    m_endOffBoard = ending;
    m_strEndNote = note;
}

std::string KifAutoSave::makeKifText(const GameController& gcCtrl) {
    collectGameRecord(gcCtrl, m_gRecord);
    // Dice of actions taken back since they were played belong to no action.
    if (m_gRecord.dice.size() > m_gRecord.actions.size()) {
        m_gRecord.dice.resize(m_gRecord.actions.size());
    }
    m_gRecord.endNote.clear();
    // An ending found in the collected game wins; the off-board one only fills in for a game still
    // running.
    if (m_gRecord.ending == GameRecord::RECORD_RUNNING) {
        m_gRecord.ending = m_endOffBoard;
        m_gRecord.endNote = m_strEndNote;
    }
    return writeKifRecord(m_gRecord);
}

// True also when nothing was to be saved. A failure raises m_flgStopped, which setFile lowers
// again.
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
