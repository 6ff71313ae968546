#pragma once
// Places a new terrain object where the user clicks and sizes its icon by the drag.
#include "create_mouse_callback.h"
#include "point3.h"

class LandObject;

class LandObjectCreateCallBack : public CreateMouseCallBack {
public:
    void SetObj(LandObject* obj) { object = obj; }
    int proc(ViewExp* vpt, int msg, int point, int flags, IPoint2 m, Matrix3& mat) override;

private:
    // "Dummy_Size" at time 0; skipped while the object has no parameter block yet.
    void SetSize(float size);

    LandObject* object = nullptr;
    Point3 p0;
};

extern LandObjectCreateCallBack landCreateCallBack;
