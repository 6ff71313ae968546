#include "terrain/land_object_desc.h"

#include "no_throw.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"
#include "terrain/land_object.h"
#include "terrain/land_params.h"
#include "terrain/spline_object_dlg_proc.h"

namespace {

class LandObjectClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return 1; }
    // Objects made for scene loading start exactly like new ones: the load fills them in.
    void* Create(BOOL) override { return NewNoThrow<LandObject>().release(); }
    const MCHAR* ClassName() override { return _M("Vendaro"); }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return LAND_OBJECT_CLASS_ID; }
    const MCHAR* Category() override { return _M("Vendaro"); }
    const MCHAR* InternalName() override { return _M("Vendaro"); }
    HINSTANCE HInstance() override { return GetModuleInstance(); }
};

// Built in this order: the block descriptor names the class descriptor and registers with it.
LandObjectClassDesc landObjectDesc;

constexpr int kNodeTableFlags = 8;
constexpr float kMinPositive = 0.0001f;

ParamDef nodeTable(ParamID id, const MCHAR* name) {
    return {.id = id, .internalName = name, .type = TYPE_INODE_TAB, .tableSize = kListSize, .flags = kNodeTableFlags};
}

ParamDef table(ParamID id, const MCHAR* name, ParamType2 type, float def, float low, float high) {
    return {.id = id, .internalName = name, .type = type, .tableSize = kListSize, .def = def, .hasRange = true,
            .rangeLow = low, .rangeHigh = high};
}

ParamDef spinner(ParamID id, const MCHAR* name, ParamType2 type, int flags, const MCHAR* localName, float def,
                 float low, float high, MapID map, EditSpinnerType edit, int editId, int spinId,
                 float scale) {
    return {.id = id, .internalName = name, .type = type, .flags = flags, .localName = localName, .def = def,
            .hasRange = true, .rangeLow = low, .rangeHigh = high, .hasUI = true,
            .ui = {.map = map, .control = TYPE_SPINNER, .edit = edit, .controlIds = {editId, spinId},
                   .scale = scale}};
}

// The "Parameters" rollout is map 3 but comes last.
ParamBlockDesc2 landBlockDesc(
    land_params, _M("parameters"), 0, &landObjectDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP, 0,
    {
        {.map = 0, .dialogId = IDD_SPLINES, .titleId = IDS_SPLINES},
        {.map = 1, .dialogId = IDD_PLATFORMS, .titleId = IDS_PLATFORMS},
        {.map = 2, .dialogId = IDD_INSERT, .titleId = IDS_INSERT},
        {.map = 4, .dialogId = IDD_UVWMAP, .titleId = IDS_UVWMAP},
        {.map = 3, .dialogId = IDD_PARAMETERS, .titleId = IDS_PARAMS, .proc = GetSplineObjectDlgProc()},
    },
    {
        nodeTable(pb_spline_node, _M("Spline_Node")),
        spinner(pb_spline_id, _M("Spline_ID"), TYPE_INT, 0, nullptr, 1, 1, 256, 0, EDITTYPE_INT,
                IDC_SPLINE_ID_EDIT, IDC_SPLINE_ID_SPIN, SPIN_AUTOSCALE),
        nodeTable(pb_platform_node, _M("Platform_Node")),
        table(pb_slope_up, _M("Slope_Up"), TYPE_FLOAT_TAB, 45, 5, 85),
        table(pb_slope_down, _M("Slope_Down"), TYPE_FLOAT_TAB, 45, 5, 85),
        table(pb_platform_id, _M("Platform_ID"), TYPE_INT_TAB, 2, 1, 256),
        table(pb_slopeup_id, _M("SlopeUp_ID"), TYPE_INT_TAB, 3, 1, 256),
        table(pb_slopedown_id, _M("SlopeDown_ID"), TYPE_INT_TAB, 4, 1, 256),
        spinner(pb_iterations, _M("Interations"), TYPE_INT, 0, nullptr, 10, 1, 16, 3, EDITTYPE_INT,
                IDC_ITERATIONS_EDIT, IDC_ITERATIONS_SPIN, SPIN_AUTOSCALE),
        spinner(pb_dummy_size, _M("Dummy_Size"), TYPE_FLOAT, 0, nullptr, 100, kMinPositive, 1e8f, 3,
                EDITTYPE_UNIVERSE, IDC_DUMMY_SIZE_EDIT, IDC_DUMMY_SIZE_SPIN, SPIN_AUTOSCALE),
        nodeTable(pb_insert_node, _M("Insert_Node")),
        table(pb_insert_id, _M("Insert_ID"), TYPE_INT_TAB, 2, 1, 256),
        table(pb_insert_type, _M("Insert_type"), TYPE_INT_TAB, 0, 0, 2),
        table(pb_insert_split, _M("Insert_split"), TYPE_INT_TAB, 0, 0, 1),
        nodeTable(pb_uvw_node, _M("UVW_Node")),
        table(pb_map_ch, _M("Map_ch"), TYPE_INT_TAB, 2, 1, 99),
        table(pb_uvw_width, _M("UVW_width"), TYPE_FLOAT_TAB, 1, 0, 1e7f),
        table(pb_uvw_zone, _M("UVW_zone"), TYPE_FLOAT_TAB, 1, 0, 1e7f),
        table(pb_uvw_angle, _M("UVW_angle"), TYPE_FLOAT_TAB, 0, 0, 360),
        spinner(pb_width, _M("Width"), TYPE_FLOAT, P_ANIMATABLE, _M("Width"), 10, kMinPositive, 1e7f, 4, EDITTYPE_UNIVERSE,
                IDC_WIDTH_EDIT, IDC_WIDTH_SPIN, 0.01f),
        spinner(pb_mapch, _M("MapCh"), TYPE_INT, P_ANIMATABLE, _M("MapCh"), 1, 1, 99, 4, EDITTYPE_INT,
                IDC_MAPCH_EDIT, IDC_MAPCH_SPIN, 1.0f),
        spinner(pb_globalangle, _M("globalangle"), TYPE_FLOAT, P_ANIMATABLE, _M("globalangle"), 0, 0, 360, 4,
                EDITTYPE_UNIVERSE, IDC_GLOBALANGLE_EDIT, IDC_GLOBALANGLE_SPIN, 0.01f),
    });

}  // namespace

ClassDesc2* GetLandObjectDesc() { return &landObjectDesc; }

ParamBlockDesc2* GetLandParamBlockDesc() { return &landBlockDesc; }
