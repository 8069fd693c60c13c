#ifndef TESSARO_INTERFACE_GRAPHICAL_INTERFACE_H
#define TESSARO_INTERFACE_GRAPHICAL_INTERFACE_H

#include "Interface/ConsoleInterface.h"

namespace tessaro_ns {
namespace Interface {

// The controller chain's last link: builds actions from mouse cells of the
// drawn board. Cells are column 0..4 from the board's left edge and row 0..4
// from its top edge; without SCF_ROTATE_BOARD the cell (c, r) is the square
// with play coordinates (5 - c, r + 1). The builders check no rules.
class GraphicalInterface : public ConsoleInterface {
public:
    GraphicalInterface();
    virtual ~GraphicalInterface();

    // Mouse move builders
    virtual ErrCode setupMoveActionFromMouse(PosCol xOldCol, PosRow yOldRow, PosCol xNewCol,
                                             PosRow yNewRow, PromoteList* vProms,
                                             ActionView* ptrAct) const;
    virtual ErrCode setupPutActionFromMouse(PosCol xPutCol, PosRow yPutRow, PieceIndex pHand,
                                            PromoteList* vProms, ActionView* ptrAct) const;

    static ErrCode convertCoordsFromMouse(ShowCoordFlags flgShow, PosCol xInCol, PosRow yInRow,
                                          PosCol* ptrCol, PosRow* ptrRow);

private:
    typedef GraphicalInterface This;
    GraphicalInterface(const This&);
    This& operator=(const This&);
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
