#pragma once
// The texture map's "Parameters" rollout, beyond what the parameter map binds by itself: the ramp
// control, the controls of the selected marker (colour swatches, map buttons and their switches,
// the two interpolation combos, the position with its unit check), the enabling of the condition
// controls, and the links to the material editor (map buttons, drag and drop, reload, change
// notification).
//
// The dialog is the map's current dialog from its creation until its window goes; the parameter
// map of the rollout deletes it when the rollout closes.
#include <windows.h>
#include "custom_controls.h"
#include "imtl_params.h"
#include "param_dlg.h"
#include "param_map2.h"
#include "tex_dad_mgr.h"

class GradientEdge;
class IGradientRamp;
struct RampMarker;

class GradientEdgeDlgProc : public ParamMap2UserDlgProc, public ParamDlg {
public:
    GradientEdgeDlgProc(GradientEdge* map, IMtlParams* params, HWND materialEditor);

    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    // Moves the dialog to another map of this class: the old map loses its dialog, the ramp
    // control and the marker controls show the new map's ramp.
    void SetThing(ReferenceTarget* m) override;

    Class_ID ClassID() override;
    ReferenceTarget* GetThing() override;
    void SetTime(TimeValue t) override;
    // Updates the map at the material editor's time and shows it again.
    void ReloadDialog() override;
    void ActivateDlg(BOOL) override {}
    // A map button stands for the selected marker's base map (2i) or transparent map (2i + 1).
    int FindSubTexFromHWND(HWND hwnd) override;

    // The map buttons show the names of the selected marker's maps, "None" for none.
    void UpdateMapButtons();
    void RefreshControls();
    // The window is going: every control interface is given back and the map has no dialog.
    void ReleaseControls();

private:
    RampMarker* selected() const;
    bool worldUnits() const;
    float shownPosition(const RampMarker& m) const;
    void showPosition(const RampMarker& m, int notify) const;
    // The position spinner reads world units or ramp units, as check 251 says.
    void linkPosition() const;
    // The selected marker's colours, switches, interpolations and position, shown.
    void showMarker(const RampMarker& m, int notifySwatches, int notifyPosition);
    void enable(int id, bool on) const;
    bool checked(int id) const;
    void enableSmoothTypes() const;
    void enableAngle() const;
    void enableMaterialIds() const;
    void enableRangeIds(bool on) const;

    INT_PTR initDialog(HWND hWnd);
    INT_PTR command(WPARAM wParam, LPARAM lParam);
    INT_PTR spinnerChanged(WPARAM wParam);
    // The selected marker moves to a typed position, shown in world or ramp units.
    void positionTyped(RampMarker& sel, float value);
    INT_PTR colorChanged(WPARAM wParam, LPARAM lParam);
    // An interpolation combo's choice goes to the selected marker; the ramp repaints and the
    // viewport image, made from the ramp, is dropped.
    void interpolationChanged(int32_t RampMarker::* field, int combo, WPARAM wParam, LPARAM lParam);
    void postSubMap(int which);
    void repaintRamp(WPARAM wParam, LPARAM lParam) const;

    HWND materialEditor;
    HWND dialog = nullptr;
    int valid = 0;  // set once the first paint has reloaded the dialog
    IMtlParams* params;
    ICustButton* baseMapButton = nullptr;
    ICustButton* transparentMapButton = nullptr;
    GradientEdge* map;
    IColorSwatch* baseSwatch = nullptr;
    IColorSwatch* transparentSwatch = nullptr;
    IGradientRamp* rampControl = nullptr;  // owned; deleting it destroys the control window
    TexDADMgr dadMgr;
};
