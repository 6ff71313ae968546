#pragma once
// The controls of one parameter map and the parameters they show: what a map binds when its
// dialog opens, how a control's change is written to the block, and how a value is shown.
#include <memory>
#include <vector>
#include "param_block2.h"

class Interface;
class IMtlParams;
class ISpinnerControl;
class ICustButton;
class PickModeCallback;

class ParamControls {
public:
    // ip starts the node-pick buttons' pick modes; the values are those at the material editor's
    // time when imp is given (a map of the editor), else at the core interface's time.
    ParamControls(IParamBlock2* pb, MapID map, Interface* ip, IMtlParams* imp = nullptr)
        : block(pb), map(map), ip(ip), imp(imp) {}
    ~ParamControls() { Release(); }
    ParamControls(const ParamControls&) = delete;
    ParamControls& operator=(const ParamControls&) = delete;

    // Gets the controls of every parameter of the map from the dialog, sets them up from the
    // parameter's definition and shows its value.
    void Bind(HWND dialog);
    // Gives the controls back and ends a pick mode that one of them started.
    void Release();
    // A control's message: writes the block when a bound control changed.
    void Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void ShowAll();
    // The controls show and write pb from now on.
    void SetBlock(IParamBlock2* pb);
    void Show(ParamID id);

private:
    struct Binding {
        const ParamDef* def = nullptr;
        ISpinnerControl* spinner = nullptr;
        ICustButton* button = nullptr;
        std::unique_ptr<PickModeCallback> picker;
        MSTR caption;  // the node-pick button's text while no node is picked
    };
    void setUp(Binding& b);
    void show(Binding& b);
    void write(const ParamDef& def, float v);
    void command(int id);
    TimeValue time();

    IParamBlock2* block;
    MapID map;
    Interface* ip;
    IMtlParams* imp;
    HWND dialog = nullptr;
    std::vector<Binding> bindings;
};
