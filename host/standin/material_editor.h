#pragma once
// The host's material editor: one window holding the sample slot (an image of the material or map
// shaded as the editor shades it) above the rollouts of the dialog the object makes. Opening an
// object asks it for its dialog with the editor's window and interface; closing destroys the
// rollouts (their procedures hear WM_DESTROY) and then deletes the dialog. A map button of a
// dialog asks the editor, by message, to put a map in a sub-map slot; the stand-in shows no map
// browser: whoever plays the user installs an answerer that is asked in its place.
//
// While an object is open the editor is one of its dependents, as the host's editor is of the
// objects in its slots: every change the object reports, a parameter's included, shades the sample
// again, and shading starts with the object's update.
#include <functional>
#include <memory>
#include <string>
#include "command_panel.h"
#include "imtl_params.h"
#include "sample_slot.h"
#include "windows.h"

class MtlBase;
class ParamDlg;
class Texmap;

// The map the user picks for sub-texture map subTexmapIndex of parent, or null when the user
// cancels the browser.
using SubMapAnswerer = std::function<Texmap*(MtlBase* parent, int subTexmapIndex)>;

class MaterialEditor {
public:
    // A dialog's sub-map button: wParam = the sub-texture map's index, lParam = the map or material.
    static constexpr UINT SubMapButtonMessage = 0x4402;
    static constexpr wchar_t ClassName[] = L"MaterialEditor";
    static constexpr int SampleSize = 88;
    static void RegisterWindowClass(HINSTANCE host);

    explicit MaterialEditor(HWND owner = nullptr);
    ~MaterialEditor();
    MaterialEditor(const MaterialEditor&) = delete;
    MaterialEditor& operator=(const MaterialEditor&) = delete;

    // The editor's window; it receives the dialogs' sub-map button messages.
    HWND Window() const { return window; }
    // Closes what is open, then shows mtl's dialog; false with the reason when mtl makes none.
    bool Open(MtlBase* mtl, std::string& error);
    void Close();
    MtlBase* Current() const { return current; }
    ParamDlg* Dialog() const { return dialog; }
    IMtlParams& Params();
    TimeValue Time() const { return time; }
    // Moves the editor's time and tells the open dialog.
    void SetTime(TimeValue t);
    // How many changes the open dialogs reported (IMtlParams::MtlChanged).
    int ChangeCount() const { return changes; }
    void SetSubMapAnswerer(SubMapAnswerer answerer) { subMapAnswerer = std::move(answerer); }
    // The rollouts open now, in the order they were opened.
    const std::vector<CommandPanel::Rollup>& Rollups() const;
    // The sample slot; its picture is the open object shaded at the editor's time.
    const SampleSlot& Sample() const { return sample; }

private:
    class EditorParams;
    class Watch;
    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void subMapButton(int subTexmapIndex, MtlBase* parent);
    void changed();
    void layout();

    HWND window = nullptr;
    SampleSlot sample;
    std::unique_ptr<EditorParams> params;
    std::unique_ptr<Watch> watch;
    std::unique_ptr<CommandPanel> rollouts;
    MtlBase* current = nullptr;
    ParamDlg* dialog = nullptr;
    TimeValue time = 0;
    int changes = 0;
    SubMapAnswerer subMapAnswerer;
};
