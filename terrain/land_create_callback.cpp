#include "terrain/land_create_callback.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "view_exp.h"

LandObjectCreateCallBack landCreateCallBack;

void LandObjectCreateCallBack::SetSize(float size) {
    IParamBlock2* pblock = object ? object->ParamBlock() : nullptr;
    if (!pblock) return;
    pblock->SetValue(pb_dummy_size, 0, size);
}

int LandObjectCreateCallBack::proc(ViewExp* vpt, int msg, int point, int, IPoint2 m, Matrix3& mat) {
    if (msg == MOUSE_FREEMOVE) {
        vpt->SnapPreview(m, m);
        return CREATE_CONTINUE;
    }
    if (msg == MOUSE_ABORT) return CREATE_ABORT;
    if (msg != MOUSE_POINT && msg != MOUSE_MOVE) return CREATE_CONTINUE;
    if (point == 0) {
        p0 = vpt->SnapPoint(m, m);
        mat.IdentityMatrix();
        mat.SetTrans(p0);
        SetSize(0.0001f);
        return CREATE_CONTINUE;
    }
    if (point != 1) return CREATE_CONTINUE;
    Point3 p1 = vpt->SnapPoint(m, m);
    mat.IdentityMatrix();
    mat.SetTrans(p0);
    float size = Length(p1 - p0);
    // A click without a drag still leaves an icon the user can see and pick.
    if (size < 0.0001f) size = 10.0f;
    SetSize(size);
    if (object && object->ParamBlock()) GetLandParamBlockDesc()->InvalidateUI();
    return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
}
