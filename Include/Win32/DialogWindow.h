#ifndef TESSARO_WIN32_DIALOG_WINDOW_H
#define TESSARO_WIN32_DIALOG_WINDOW_H

#include <cstddef>
#include <string>

#include "Common/TessaroTypes.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// A modal dialog run from a resource, with its messages routed to this
// object: the dialog procedure finds the object in the dialog window's
// user-data slot, which the initialisation message fills from the creation
// parameter. Derived classes handle the messages in dialogProc.
class DialogWindow {
public:
    typedef int TDialogResult;
    typedef int ComponentID;
    typedef int TListItemIndex;

private:
    typedef DialogWindow This;

public:
    // The dialog's own text buffer: at most 255 characters and the terminator.
    enum { DIALOG_TEXT_BUFFER_SIZE = 256 };

    DialogWindow();
    virtual ~DialogWindow();

    // Running the dialog
    TDialogResult showModalDialog(UINT idRes, HWND hParent);
    HWND getWindowHandle() const;

    // Controls of the open dialog
    HWND getDialogItem(ComponentID idItem) const;
    LONG sendDialogItemMessage(ComponentID idItem, UINT uiMsg, WPARAM wParam, LPARAM lParam) const;
    UINT isButtonChecked(ComponentID idItem) const;
    ComponentID getCheckedRadioButton(ComponentID idFirst, ComponentID idLast) const;
    TListItemIndex getComboSelectedIndex(ComponentID idItem) const;
    Boolean setComboSelectedIndex(ComponentID idItem, TListItemIndex idxSel);
    std::size_t getDialogItemText(ComponentID idItem, std::string& rText) const;
    Boolean setDialogItemText(ComponentID idItem, const std::string& sText);

protected:
    // Handles one message of the open dialog; TRUE when it was handled.
    virtual BOOL dialogProc(UINT uiMsg, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR CALLBACK dialogProcStatic(HWND hDlgWnd, UINT uiMsg, WPARAM wParam,
                                             LPARAM lParam);

    DialogWindow(const This&);
    This& operator=(const This&);

protected:
    HWND m_hDlgWnd;  // the dialog while it is open; kept after it closes
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
