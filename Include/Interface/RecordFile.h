#ifndef TESSARO_INTERFACE_RECORD_FILE_H
#define TESSARO_INTERFACE_RECORD_FILE_H

#include <string>

#include "Common/ActionView.h"

namespace tessaro_ns {
namespace Interface {

class GameController;

// The "Kifu.txt" line of an action, as the window and the terminal game
// write it, without the line end.
std::string recordText(const GameController& gcCtrl, const Common::ActionView& actView);

// The game record file, written a whole line at a time: each line reaches
// the file in a single write call, so however the program ends, the file holds
// every line written and no part of one. After a failed write the file is
// cut back to its last whole line and nothing more is written.
class RecordFile {
public:
    RecordFile() : m_fd(-1), m_numBytes(0), m_flgFailed(false) {}
    ~RecordFile();

    // Creates or empties the file; false, with the reason in error, when it
    // cannot be opened for writing.
    bool open(const std::string& path, std::string& error);

    // Writes text and the line end of the platform ("\r\n" on Windows);
    // false, with the reason in error, when the line did not reach the file.
    bool writeLine(const std::string& text, std::string& error);

    // Whether a write has failed; no line has been written since.
    bool hasFailed() const { return m_flgFailed; }

private:
    RecordFile(const RecordFile&);
    RecordFile& operator=(const RecordFile&);

    int m_fd;
    long long m_numBytes;  // length of the whole lines written
    bool m_flgFailed;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
