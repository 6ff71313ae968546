#pragma once
// The host's custom controls: window classes "CustButton", "CustEdit" and "SpinnerControl" that
// dialog templates name, and the interfaces through which a dialog procedure drives one. An
// interface is got for a control's window and released when the dialog is done with it; it
// outlives its window harmlessly (its calls then do nothing).
#include "acolor.h"
#include "edit_types.h"
#include "host_types.h"
#include "interface_server.h"

class DADMgr;

// A spinner's value changes: wParam = MAKEWPARAM(control ID, TRUE while the user drags),
// lParam = the spinner's window.
constexpr UINT CC_SPINNER_CHANGE = WM_USER + 600;
// The user pressed the spinner: wParam = MAKEWPARAM(control ID, 0), lParam = the spinner's window.
constexpr UINT CC_SPINNER_BUTTONDOWN = WM_USER + 601;
// The user let the spinner go: HIWORD(wParam) is TRUE when the drag was kept, FALSE when a right
// click cancelled it.
constexpr UINT CC_SPINNER_BUTTONUP = WM_USER + 602;
// Enter in a custom edit: wParam = its control ID, lParam = its window.
constexpr UINT WM_CUSTEDIT_ENTER = WM_USER + 685;

// A colour swatch's colour changed (the user picked one, or it was set with notify):
// wParam = MAKEWPARAM(control ID, 0), lParam = the swatch's window.
constexpr UINT CC_COLOR_CHANGE = WM_USER + 603;
// The swatch's colour picker closed: wParam and lParam as for CC_COLOR_CHANGE.
constexpr UINT CC_COLOR_CLOSE = WM_USER + 608;

// Notification codes of a custom button's WM_COMMAND beyond BN_CLICKED (0), sent only when the
// button is told to report its presses.
constexpr WORD BN_BUTTONDOWN = 8173;
constexpr WORD BN_BUTTONUP = 8174;

enum CustButType : int { CBT_PUSH = 0, CBT_CHECK = 1 };

// The slots after IsEnabled are the host's extension points; a control that has no use for them
// keeps the defaults.
class ICustomControl : public InterfaceServer {
public:
    virtual HWND GetHwnd() = 0;
    virtual void Enable(BOOL onOff = TRUE) = 0;
    virtual void Disable() { Enable(FALSE); }
    virtual BOOL IsEnabled() = 0;
    virtual void EnableInput(BOOL onOff) { (void)onOff; }
    virtual INT_PTR Execute(int command, ULONG_PTR arg1, ULONG_PTR arg2, ULONG_PTR arg3) {
        (void)command, (void)arg1, (void)arg2, (void)arg3;
        return 0;
    }
    virtual void SetHint(bool show, const MCHAR* text) { ShowHint(show, text); }
    virtual void ShowHint(bool show, const MCHAR* text) { (void)show, (void)text; }
};

// A push button, or a check button that stays down until it is clicked again.
class ICustButton : public ICustomControl {
public:
    virtual void GetText(MCHAR* text, int ct) = 0;
    virtual void SetText(const MCHAR* text) = 0;
    virtual void SetType(CustButType type) = 0;
    virtual void SetCheck(BOOL checked) = 0;
    virtual BOOL IsChecked() = 0;
    // The face colour of a check button while it is down.
    virtual void SetHighlightColor(COLORREF clr) = 0;
    // With notify, a press sends BN_BUTTONDOWN and the release BN_BUTTONUP, in place of BN_CLICKED.
    virtual void SetButtonDownNotify(BOOL notify) = 0;
    // With a manager, the button can be dragged onto another button that has one (see DADMgr).
    virtual void SetDADMgr(DADMgr* dad) = 0;
};

// A one-line edit field; Enter reports WM_CUSTEDIT_ENTER to the parent.
class ICustEdit : public ICustomControl {
public:
    virtual void GetText(MCHAR* text, int ct) = 0;
    virtual void SetText(const MCHAR* text) = 0;
    virtual void SetText(int i) = 0;
    virtual void SetText(float f, int precision = 3) = 0;
    // The number the text holds; *valid (when given) tells whether it holds one.
    virtual int GetInt(BOOL* valid = nullptr) = 0;
    virtual float GetFloat(BOOL* valid = nullptr) = 0;
};

// Up and down arrows that step or, dragged, change a number, shown in a linked custom edit.
class ISpinnerControl : public ICustomControl {
public:
    virtual float GetFVal() = 0;
    virtual int GetIVal() = 0;
    // The value as given (whole numbers for integer edit types); notify sends CC_SPINNER_CHANGE.
    virtual void SetValue(float v, int notify) = 0;
    virtual void SetValue(int v, int notify) = 0;
    // Limits of every value the user gives; limitCurrent brings the current value into them now.
    virtual void SetLimits(float min, float max, int limitCurrent = TRUE) = 0;
    virtual void SetLimits(int min, int max, int limitCurrent = TRUE) = 0;
    // The change one pixel of a drag makes; the automatic scale follows the value's size.
    virtual void SetScale(float s) = 0;
    virtual void SetAutoScale(BOOL on = TRUE) = 0;
    // The value a right click on the spinner sets.
    virtual void SetResetValue(float v) = 0;
    virtual void SetResetValue(int v) = 0;
    // While indeterminate the linked edit shows no number.
    virtual void SetIndeterminate(BOOL i = TRUE) = 0;
    virtual BOOL IsIndeterminate() = 0;
    virtual void LinkToEdit(HWND hEdit, EditSpinnerType type) = 0;
};

// A patch of colour; a click opens the host's colour picker on it, titled with the swatch's name.
class IColorSwatch : public ICustomControl {
public:
    // Returns the colour it had; notify sends CC_COLOR_CHANGE.
    virtual COLORREF SetColor(COLORREF c, int notify = FALSE) = 0;
    virtual COLORREF GetColor() = 0;
    // The colour with each channel in 0..1 and alpha 1.
    virtual AColor GetAColor() = 0;
};

// Null when the window is not a control of that class.
ICustButton* GetICustButton(HWND hCtrl);
void ReleaseICustButton(ICustButton* button);
ICustEdit* GetICustEdit(HWND hCtrl);
void ReleaseICustEdit(ICustEdit* edit);
ISpinnerControl* GetISpinner(HWND hCtrl);
void ReleaseISpinner(ISpinnerControl* spinner);
// Also gives the swatch its colour and the name its picker is titled with.
IColorSwatch* GetIColorSwatch(HWND hCtrl, COLORREF col, const MCHAR* name);
void ReleaseIColorSwatch(IColorSwatch* swatch);
