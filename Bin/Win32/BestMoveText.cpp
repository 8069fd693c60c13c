/*
 * Formats one action as text by streaming its fields in a fixed order, without checking any value.
 */
#include "BestMoveText.h"

#include <sstream>

namespace tessaro_ns {
namespace Win32 {

std::string makeBestMoveText(const Common::ActionView& actView) {
    std::ostringstream out;
    // No separator is written, so the four coordinates can be told apart only while each prints as
    // one digit.
    out << actView.xDispOldCol << actView.yDispOldRow << actView.xDispNewCol << actView.yDispNewRow
        << "\n# DEBUG : "
        << "\nxPlayOldCol = " << actView.xPlayOldCol << "\nyPlayOldRow = " << actView.yPlayOldRow
        << "\nxPlayNewCol = " << actView.xPlayNewCol << "\nyPlayNewRow = " << actView.yPlayNewRow
        << "\nfpAfter     = " << actView.fpAfter << "\nfpMoved     = " << actView.fpMoved
        << "\nfpCatch     = " << actView.fpCatch << "\nhpiDrop     = " << actView.hpiDrop;
    return out.str();
}

}  // namespace Win32
}  // namespace tessaro_ns
