// Reading KIF and CSA game records back into a GameRecord.

#include "Interface/RecordReader.h"

#include <vector>

#include "RecordBuilder.h"

namespace tessaro_ns {
namespace Interface {

namespace {

using record_reader::RecordLine;

// Tells a CSA record from a KIF one by its first line that says anything.
bool looksLikeCsa(const std::vector<RecordLine>& vLines) {
    for (const RecordLine& line : vLines) {
        if (line.text.empty()) {
            continue;
        }
        const char ch = line.text[0];
        return ch == 'V' || ch == 'N' || ch == '$' || ch == '\'' || ch == 'P' || ch == '+' ||
               ch == '-';
    }
    return false;
}

}  // namespace

bool readGameRecord(const std::string& text, GameRecord& gRecord, std::string& error) {
    const std::vector<RecordLine> vLines = record_reader::splitLines(text);
    record_reader::RecordBuilder builder;
    const bool flgRead = looksLikeCsa(vLines) ? record_reader::readCsaLines(vLines, builder, error)
                                              : record_reader::readKifLines(vLines, builder, error);
    if (flgRead) {
        gRecord = builder.record();
    }
    return flgRead;
}

}  // namespace Interface
}  // namespace tessaro_ns
