/*
 * Registers the edge-distance texture map with the host through two static descriptors. The class
 * descriptor names the map, gives its class and superclass IDs and creates new instances. The
 * parameter-block descriptor lists each parameter with its type, default, range and the rollout
 * control it drives. Small builder functions fill the repeated ParamDef fields for spinners, check
 * boxes, radio pairs and reference-held entries, and the two getters hand out the addresses of
 * these module-lifetime objects.
 */
#include "edgemap/gradient_edge_desc.h"

#include "edgemap/gradient_edge.h"
#include "edgemap/gradient_edge_params.h"
#include "no_throw.h"
#include "plugin/module_state.h"
#include "plugin/res_string.h"
#include "plugin/resource.h"

namespace {

class GradientEdgeClassDesc : public ClassDesc2 {
public:
    // Returning 1 marks the class as public, so the host may offer it for users to create.
    int IsPublic() override { return 1; }
    // A map made for scene loading starts as a new one: the load fills it in.
    void* Create(BOOL) override { return NewNoThrow<GradientEdge>().release(); }
    const MCHAR* ClassName() override { return LoadResString(IDS_BORDER_CLASS_NAME); }
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    Class_ID ClassID() override { return GRADIENT_EDGE_CLASS_ID; }
    const MCHAR* Category() override { return LoadResString(IDS_CATEGORY); }
    // A fixed literal rather than a resource string, so the internal name stays the same whatever
    // string table is loaded.
    const MCHAR* InternalName() override { return _M("VendaroBorder"); }
    HINSTANCE HInstance() override { return GetModuleInstance(); }
};

// Built in this order: the block descriptor names the class descriptor and registers with it.
GradientEdgeClassDesc gradientEdgeDesc;

// Every control binding below names this one map, matching the single rollout entry of the block
// descriptor.
constexpr MapID kMap = ge_params_map;

// Spinner parameters are animatable and range-checked, and scale is the spinner's step: Distance
// moves by 0.01 per click within 0 to 1e7.
ParamDef spinner(ParamID id, const MCHAR* name, ParamType2 type, int localName, float def, float low, float high,
                 EditSpinnerType edit, int editId, int spinId, float scale) {
    return {.id = id, .internalName = name, .type = type, .flags = P_ANIMATABLE, .localNameId = localName,
            .def = def, .hasRange = true, .rangeLow = low, .rangeHigh = high, .hasUI = true,
            .ui = {.map = kMap, .control = TYPE_SPINNER, .edit = edit, .controlIds = {editId, spinId},
                   .scale = scale}};
}

// Check boxes start off (0) and are animatable.
ParamDef checkBox(ParamID id, const MCHAR* name, int localName, int controlId) {
    return {.id = id, .internalName = name, .type = TYPE_BOOL, .flags = P_ANIMATABLE, .localNameId = localName,
            .def = 0, .hasUI = true, .ui = {.map = kMap, .control = TYPE_SINGLECHEKBOX, .controlIds = {controlId}}};
}

// Two radio buttons giving the values 0 and 1.
ParamDef radio(ParamID id, const MCHAR* name, int localName, int first, int second) {
    // The default 1 selects the second button, so smooth_eq starts on IDC_SMOOTH_DIFFERENCE and
    // conditions on IDC_CONDITION_OR; unlike spinners and check boxes, radio parameters are not
    // animatable.
    return {.id = id, .internalName = name, .type = TYPE_INT, .localNameId = localName, .def = 1, .hasRange = true,
            .rangeLow = 0, .rangeHigh = 1, .hasUI = true,
            .ui = {.map = kMap, .control = TYPE_RADIO, .controlIds = {first, second}}};
}

// ge_marker_map uses a variable-sized table that starts at 2 entries, which the map resizes to two
// per ramp marker.
ParamDef ownerRef(ParamID id, const MCHAR* name, ParamType2 type, int tableSize, int flags, int localName,
                  int ref) {
    // These entries have no control: with P_OWNERS_REF the block keeps the value in the owner's
    // reference numbered ref rather than holding it itself.
    return {.id = id, .internalName = name, .type = type, .tableSize = tableSize, .flags = flags,
            .localNameId = localName, .ownerRef = ref};
}

// P_AUTO_CONSTRUCT has the block built into reference GE_REF_PBLOCK of each new map; parameters
// are listed in rollout order, not ID order, so ge_matid (11) sits between the smooth and
// complanar settings.
ParamBlockDesc2 gradientEdgeBlockDesc(
    // The block's internal name is the "Parameters" caption of the string table, written out:
    // static descriptors are built before the entry function hands the library its module
    // handle, so the string loader cannot answer yet.
    ge_params, _M("Parameters"), 0, &gradientEdgeDesc, P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP, GE_REF_PBLOCK,
    {{.map = kMap, .dialogId = IDD_GRADIENT_EDGE, .titleId = IDS_PARAMS}},
    {
        spinner(ge_distance, _M("Distance"), TYPE_FLOAT, IDS_DISTANCE, 0.1f, 0.0f, 1e7f, EDITTYPE_UNIVERSE,
                IDC_DISTANCE_EDIT, IDC_DISTANCE_SPIN, 0.01f),
        spinner(ge_angle, _M("Angle"), TYPE_FLOAT, IDS_ANGLE, 0.1f, 0.0f, 360.0f, EDITTYPE_FLOAT, IDC_ANGLE_EDIT,
                IDC_ANGLE_SPIN, 0.01f),
        checkBox(ge_selection_only, _M("Selection_only"), IDS_SELECTED_ONLY, IDC_SELECTED_EDGES),
        checkBox(ge_smooth, _M("smooth"), IDS_SMOOTH_GROUP, IDC_SMOOTH_GROUP),
        radio(ge_smooth_eq, _M("smooth_eq"), IDS_SMOOTH_TYPE, IDC_SMOOTH_EQUALS, IDC_SMOOTH_DIFFERENCE),
        checkBox(ge_matid, _M("matid"), IDS_MATERIAL_ID, IDC_MATID_ON),
        radio(ge_matid_eq, _M("matid_eq"), IDS_MATERIAL_ID_EQ, IDC_MATID_EQUALS, IDC_MATID_DIFFERENCE),
        checkBox(ge_complanar, _M("complanar"), IDS_COMPLANAR_FACES, IDC_COMPLANAR),
        radio(ge_conditions, _M("conditions"), IDS_CONDITIONS, IDC_CONDITION_AND, IDC_CONDITION_OR),
        checkBox(ge_open_edges, _M("open edges"), IDS_OPEN_EDGES, IDC_OPEN_EDGES),
        ownerRef(ge_coords, _M("coords"), TYPE_REFTARG, 0, P_OWNERS_REF, IDS_COORDS, GE_REF_UVGEN),
        ownerRef(ge_marker_map, _M("marker_map"), TYPE_TEXMAP_TAB, 2, P_OWNERS_REF | P_VARIABLE_SIZE, IDS_MARKER_MAP,
                 GE_REF_FIRST_MARKER_MAP),
        ownerRef(ge_output, _M("output"), TYPE_REFTARG, 0, P_OWNERS_REF, IDS_OUTPUT, GE_REF_OUTPUT),
        spinner(ge_c_mult, _M("c_mult"), TYPE_INT, IDS_C_MULT, 2, 1, 1000000, EDITTYPE_INT, IDC_C_MULT_EDIT,
                IDC_C_MULT_SPIN, 1.0f),
        checkBox(ge_matid_range, _M("matId_range"), IDS_MATERIAL_ID_RANGE, IDC_MATID_RANGE),
        spinner(ge_matid1, _M("MatId1"), TYPE_INT, IDS_MATERIAL_ID1, 1, 1, 1000, EDITTYPE_INT, IDC_MATID1_EDIT,
                IDC_MATID1_SPIN, 1.0f),
        spinner(ge_matid2, _M("MatId2"), TYPE_INT, IDS_MATERIAL_ID2, 1, 1, 1000, EDITTYPE_INT, IDC_MATID2_EDIT,
                IDC_MATID2_SPIN, 1.0f),
    });

}  // namespace

// Both getters return the static objects above, which must never be deleted.
ClassDesc2* GetGradientEdgeDesc() { return &gradientEdgeDesc; }
ParamBlockDesc2* GetGradientEdgeBlockDesc() { return &gradientEdgeBlockDesc; }
