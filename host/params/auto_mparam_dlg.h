#pragma once
// The master dialog of a material or map in the material editor: the rollouts of the parameter
// maps its class descriptor makes automatically, and the further dialogs the object adds (of its
// texture output, say). The editor talks to the master only; the master passes the object, the
// time, a reload and the final deletion on to every added dialog.
#include <vector>
#include "param_dlg.h"
#include "param_map2.h"

class IAutoMParamDlg : public ParamDlg {
public:
    virtual int NumDlgs() = 0;
    // The added dialog is the master's from now on: the master deletes it.
    virtual void AddDlg(ParamDlg* dlg) = 0;
    virtual ParamDlg* GetDlg(int i) = 0;
    // The parameter map of the master's rollouts that has this map ID, or null.
    virtual IParamMap2* GetMap(MapID id = 0) = 0;
    // Shows the parameter blocks' values again in every rollout.
    virtual void InvalidateUI() = 0;
};

class ClassDesc2;

// The master over the maps already opened for obj (of class cd); the master closes them.
IAutoMParamDlg* NewAutoMParamDlg(ClassDesc2* cd, ReferenceTarget* obj, std::vector<IParamMap2*> maps);
