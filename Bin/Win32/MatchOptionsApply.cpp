#include "MatchOptionsApply.h"

#include <string>
#include <vector>

#include "BoardScreen.h"
#include "Game/Sfen.h"
#include "Engine/EngineLevels.h"
#include "Win32/MatchDialog.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

// The names of the levels as the dialog's level lists show them.
std::string levelName(int level) {
    return Engine::engineLevelCaption(level);
}

// Names both sides in the record: a person by the dialog's name, a
// computer by the level it plays.
void setupRecordHeader(const MatchDialog& dlgMatch, BoardScreen& scrBoard) {
    Interface::KifAutoSave& kifSave = scrBoard.getRecordSaver();
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        const bool flgMan = dlgMatch.getPlayerType(side) == MatchDialog::PLAYER_TYPE_MAN;
        kifSave.setPlayerName(side, flgMan ? ansiToUtf8(dlgMatch.getPlayerName(side))
                                           : levelName(scrBoard.getComputerLevel(side)));
        kifSave.setAutoDice(side, dlgMatch.getDiceRollMode(side) == MatchDialog::OPERATION_AUTO);
    }
    // The seed goes to the header only with a new game, from the stream
    // itself: a re-seed in the middle of a game is noted at the move whose
    // die it changes.
}

// Keeps the record of the game that ends: a new game that would be saved
// over it goes to a new numbered file instead, told in a box, unless the
// player chose that file again for the new game.
void keepEndingRecord(MatchDialog& dlgMatch, BoardScreen& scrBoard, bool flgChosenAgain) {
    Interface::KifAutoSave& kifSave = scrBoard.getRecordSaver();
    if (flgChosenAgain || !kifSave.isSaving() ||
        scrBoard.getGameController().getHistorySize() == 0) {
        return;
    }
    const std::string sOld = kifSave.getFile();
    const std::string sNew = Interface::nextRecordFileName(sOld);
    kifSave.setFile(sNew);
    dlgMatch.setRecordFile(sNew);
    const std::string text = "The record of the last game stays in '" + sOld +
                             "'.\nThe new game is saved to '" + sNew + "'.";
    std::vector<wchar_t> buf(text.size() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buf.data(), static_cast<int>(buf.size()));
    MessageBoxW(nullptr, buf.data(), L"棋譜自動保存", MB_OK | MB_ICONINFORMATION);
}

// Starts a new game from a position, the overlays closed; its record
// starts the dice from where the stream stands now.
void startGameAt(const Game::SfenPosition& posStart, BoardScreen& scrBoard, ScreenLayer& scrDice,
                 ScreenLayer& scrProm, const Common::MersenneTwister& rndGen) {
    scrDice.setVisibleFlag(ScreenLayer::LV_HIDDEN);
    scrProm.setVisibleFlag(ScreenLayer::LV_HIDDEN);
    scrBoard.startNewGame(posStart);
    scrBoard.setDiceStart(rndGen);
}

}  // namespace

void applyMatchOptions(MatchDialog& dlgMatch, BoardScreen& scrBoard, ScreenLayer& scrDice,
                       ScreenLayer& scrProm, Common::MersenneTwister& rndGen, std::time_t tNow) {
    // 1. The seed: same seed, same dice, so a game can be replayed.
    if (dlgMatch.getSeedRequest() == MatchDialog::SEED_BY_TIME) {
        dlgMatch.setSeedValue(static_cast<TSR_UInt32>(tNow));
    }
    if (dlgMatch.getSeedRequest() != MatchDialog::SEED_UNCHANGED) {
        rndGen.setSeedValue(dlgMatch.getSeedValue());
    }

    // 2. The header of the record.
    setupRecordHeader(dlgMatch, scrBoard);

    // 3. The file: the game so far goes to a newly named one before a new
    // game replaces it there. The same name again keeps a stopped saving
    // stopped: its failure has been told.
    const std::string sFile = dlgMatch.isAutoSave() ? dlgMatch.getRecordFile() : std::string();
    const bool flgNewName = sFile != scrBoard.getRecordSaver().getFile();
    if (flgNewName) {
        scrBoard.setRecordFile(sFile);
    }

    // 4. The new game, in a file of its own unless its name was chosen now.
    if (dlgMatch.getStartRequest() == MatchDialog::START_NEW_GAME) {
        keepEndingRecord(dlgMatch, scrBoard, flgNewName || dlgMatch.isRecordFileChosen());
        startGameAt(dlgMatch.getStartPosition(), scrBoard, scrDice, scrProm, rndGen);
    }
    dlgMatch.clearRequests();
}

void startInitialGame(MatchDialog& dlgMatch, BoardScreen& scrBoard, ScreenLayer& scrDice,
                      ScreenLayer& scrProm, const Common::MersenneTwister& rndGen) {
    Game::SfenPosition posStart;
    std::string error;
    Game::parseSfen(Game::INITIAL_SFEN, posStart, error);
    setupRecordHeader(dlgMatch, scrBoard);
    keepEndingRecord(dlgMatch, scrBoard, false);
    startGameAt(posStart, scrBoard, scrDice, scrProm, rndGen);
}

std::string ansiToUtf8(const std::string& sAnsi) {
    if (sAnsi.empty()) {
        return std::string();
    }
    const int numWide = MultiByteToWideChar(CP_ACP, 0, sAnsi.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(numWide > 0 ? numWide : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, sAnsi.c_str(), -1, wide.data(), numWide);
    const int numUtf8 =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> utf8(numUtf8 > 0 ? numUtf8 : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, utf8.data(), numUtf8, nullptr, nullptr);
    return utf8.data();
}

}  // namespace Win32
}  // namespace tessaro_ns
