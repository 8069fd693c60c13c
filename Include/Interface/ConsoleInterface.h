#ifndef TESSARO_INTERFACE_CONSOLE_INTERFACE_H
#define TESSARO_INTERFACE_CONSOLE_INTERFACE_H

#include <string>

#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Interface {

// The game controller with a reader of typed moves in the coordinate
// notation of the game record: "5453", "2221+", "P*34" (column then row,
// display coordinates; "+" asks for promotion; a drop letter in upper case
// for black, lower case for white). It checks no rules: callers compare the
// result with the legal list.
class ConsoleInterface : public GameController {
public:
    ConsoleInterface();
    virtual ~ConsoleInterface();

    // Typed moves
    virtual ErrCode parseActionText(const std::string& strPlay, ActionView* ptrAct) const;

    static ErrCode convertCoordsFromConsole(ShowCoordFlags flgShow, PosCol* ptrCol, PosRow* ptrRow);

private:
    typedef ConsoleInterface This;
    ConsoleInterface(const This&);
    This& operator=(const This&);
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
