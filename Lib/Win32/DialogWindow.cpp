#include "Win32/DialogWindow.h"

namespace tessaro_ns {
namespace Win32 {

DialogWindow::DialogWindow() : m_hDlgWnd(nullptr) {}

DialogWindow::~DialogWindow() {}

// Runs the dialog resource modally with this object attached; the value the
// dialog ended with, or -1 when it could not be created.
DialogWindow::TDialogResult DialogWindow::showModalDialog(UINT idRes, HWND hParent) {
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hParent, GWLP_HINSTANCE));
    INT_PTR result = DialogBoxParamW(hInst, MAKEINTRESOURCEW(idRes), hParent, &dialogProcStatic,
                                     reinterpret_cast<LPARAM>(this));
    return static_cast<TDialogResult>(result);
}

HWND DialogWindow::getWindowHandle() const {
    return m_hDlgWnd;
}

HWND DialogWindow::getDialogItem(ComponentID idItem) const {
    return GetDlgItem(m_hDlgWnd, idItem);
}

LONG DialogWindow::sendDialogItemMessage(ComponentID idItem, UINT uiMsg, WPARAM wParam,
                                         LPARAM lParam) const {
    return static_cast<LONG>(SendDlgItemMessageA(m_hDlgWnd, idItem, uiMsg, wParam, lParam));
}

UINT DialogWindow::isButtonChecked(ComponentID idItem) const {
    return IsDlgButtonChecked(m_hDlgWnd, idItem);
}

// The first button from idFirst to idLast, both included, that is checked;
// 0 when none is.
DialogWindow::ComponentID DialogWindow::getCheckedRadioButton(ComponentID idFirst,
                                                              ComponentID idLast) const {
    for (ComponentID id = idFirst; id <= idLast; ++id) {
        if (isButtonChecked(id) == BST_CHECKED) {
            return id;
        }
    }
    return 0;
}

DialogWindow::TListItemIndex DialogWindow::getComboSelectedIndex(ComponentID idItem) const {
    return static_cast<TListItemIndex>(sendDialogItemMessage(idItem, CB_GETCURSEL, 0, 0));
}

// An index outside the list selects nothing.
Boolean DialogWindow::setComboSelectedIndex(ComponentID idItem, TListItemIndex idxSel) {
    sendDialogItemMessage(idItem, CB_SETCURSEL, static_cast<WPARAM>(idxSel), 0);
    return BOOL_TRUE;
}

// Reads the control's text, cut to what the buffer holds.
std::size_t DialogWindow::getDialogItemText(ComponentID idItem, std::string& rText) const {
    char buf[DIALOG_TEXT_BUFFER_SIZE];
    UINT len = GetDlgItemTextA(m_hDlgWnd, idItem, buf, DIALOG_TEXT_BUFFER_SIZE);
    rText.assign(buf, len);
    return rText.size();
}

Boolean DialogWindow::setDialogItemText(ComponentID idItem, const std::string& sText) {
    return SetDlgItemTextA(m_hDlgWnd, idItem, sText.c_str()) ? BOOL_TRUE : BOOL_FALSE;
}

BOOL DialogWindow::dialogProc(UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Routes the dialog's messages to the attached object. Messages before the
// initialisation message find no object and are left to the system. An
// exception from the object must not unwind through the system's code: the
// dialog then ends with -1, as if it could not be shown.
INT_PTR CALLBACK DialogWindow::dialogProcStatic(HWND hDlgWnd, UINT uiMsg, WPARAM wParam,
                                                LPARAM lParam) {
    This* self = reinterpret_cast<This*>(GetWindowLongPtrA(hDlgWnd, GWLP_USERDATA));
    if (uiMsg == WM_INITDIALOG) {
        self = reinterpret_cast<This*>(lParam);
        if (self != nullptr) {
            self->m_hDlgWnd = hDlgWnd;
        }
        SetWindowLongPtrA(hDlgWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr) {
        return FALSE;
    }
    try {
        return self->dialogProc(uiMsg, wParam, lParam);
    } catch (...) {
        EndDialog(hDlgWnd, -1);
        return TRUE;
    }
}

}  // namespace Win32
}  // namespace tessaro_ns
