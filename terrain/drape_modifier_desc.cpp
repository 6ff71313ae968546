#include "terrain/drape_modifier_desc.h"

#include "no_throw.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"
#include "terrain/drape_modifier.h"

namespace {

class OrvalisClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    // The modifier is applied from the modifier list; one made for a scene load starts the same.
    void* Create(BOOL) override { return NewNoThrow<Orvalis>().release(); }
    const MCHAR* ClassName() override { return _M("Vendaro"); }
    SClass_ID SuperClassID() override { return WSM_CLASS_ID; }
    Class_ID ClassID() override { return ORVALIS_CLASS_ID; }
    const MCHAR* Category() override { return _M(""); }
    const MCHAR* InternalName() override { return _M("Vendaro"); }
    HINSTANCE HInstance() override { return GetModuleInstance(); }
};

// Built in this order: the block descriptor names the class descriptor and registers with it.
OrvalisClassDesc orvalisDesc;

// The pick button takes any node: what is not a terrain is passed over when the modifier runs.
ParamBlockDesc2 orvalisBlockDesc(
    orvalis_params, _M("parameters"), 0, &orvalisDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 0,
    {{.map = 0, .dialogId = IDD_DRAPE_PARAM, .titleId = IDS_PARAM}},
    {{.id = pb_land_object, .internalName = _M("Land_Object"), .type = TYPE_INODE, .hasUI = true,
      .ui = {.map = 0, .control = TYPE_PICKNODEBUTTON, .controlIds = {IDC_LAND_OBJECT_PICK}}}});

}  // namespace

ClassDesc2* GetOrvalisDesc() { return &orvalisDesc; }

ParamBlockDesc2* GetOrvalisParamBlockDesc() { return &orvalisBlockDesc; }
