#include "core_interface.h"
#include "display_manager.h"
#include "inode.h"
#include "terrain/land_create_callback.h"
#include "terrain/land_object.h"
#include "ui_colors.h"
#include "view_exp.h"

namespace {

// Pixels around the cursor that still hit a line.
constexpr int pickDistance = 4;

#if HOST_RELEASE >= 2012
// Releases before 2012 have no hardware viewport and always draw the mesh themselves.
bool RetainedMode() {
    MaxSDK::Graphics::IDisplayManager* manager = MaxSDK::Graphics::GetIDisplayManager();
    return manager && manager->IsRetainedModeEnabled();
}
#endif

Point3 WireColor(DWORD wire) {
    return Point3((wire & 0xFF) / 255.0f, ((wire >> 8) & 0xFF) / 255.0f, ((wire >> 16) & 0xFF) / 255.0f);
}

}  // namespace

int LandObject::Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) {
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjectTM(t));
    RECT* damage = (flags & 1) ? vpt->GetDammageRect() : nullptr;
    if (inode->Selected()) {
        gw->setColor(LINE_COLOR, GetUIColor(COLOR_SEL_GIZMOS));
        outlines.Render(gw, inode->Mtls(), damage, COMP_ALL, inode->NumMtls());
        gw->setColor(LINE_COLOR, GetUIColor(COLOR_SELECTION));
    } else {
        gw->setColor(LINE_COLOR, WireColor(inode->GetWireColor()));
    }
    DrawIcon(gw);
#if HOST_RELEASE >= 2012
    if (RetainedMode()) return 0;
#endif
    mesh.render(gw, inode->Mtls(), damage, COMP_ALL, inode->NumMtls());
    return 0;
}

int LandObject::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
    GraphicsWindow* gw = vpt->getGW();
    HitRegion region;
    MakeHitRegion(region, type, crossing, pickDistance, p);
    gw->setHitRegion(&region);
    DWORD savedLimits = gw->getRndLimits();
    gw->setRndLimits((savedLimits | GW_PICK) & ~GW_WIREFRAME);
    gw->clearHitCode();

    gw->setTransform(inode->GetObjectTM(t));
    DrawIcon(gw);
    int result = 0;
    if (gw->checkHitCode()) {
        vpt->LogHit(inode, nullptr, gw->getHitDistance(), 0);
        result = 1;
    } else if (mesh.select(gw, gw->getMaterial(), &region, (flags & 0x8) != 0, 1)) {
        result = 1;
    }
    gw->clearHitCode();
    gw->setRndLimits(savedLimits);
    return result;
}

void LandObject::GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) {
    GetDeformBBox(0, box);
}

void LandObject::GetDeformBBox(TimeValue, Box3& box, Matrix3*, BOOL) {
    box.Init();
    float s = iconSize;
    box += Point3(-s, -s, 0.0f);
    box += Point3(s, s, 0.0f);
    if (mesh.getNumVerts() > 0) box += mesh.getBoundingBox();
}

void LandObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp*, Box3& box) {
    Matrix3 tm = inode->GetObjectTM(t);
    box.Init();
    float s = iconSize;
    for (float x : {-s, s})
        for (float y : {-s, s}) box += Point3(x, y, 0.0f) * tm;
    if (mesh.getNumVerts() == 0) return;
    Box3 local = mesh.getBoundingBox();
    for (int i = 0; i < 8; ++i)
        box += local[i] * tm;
}

#if HOST_RELEASE >= 2012
bool LandObject::UpdateDisplay(TimeValue, [[maybe_unused]] const MaxSDK::Graphics::UpdateDisplayContext& context) {
    if (mesh.getNumVerts() < 1) {
        mRenderItemHandles.ClearAllRenderItems();
        return false;
    }
#if HOST_RELEASE >= 2013
    MaxSDK::Graphics::GenerateMeshRenderItemsContext generate;
    generate.GenerateDefaultContext(context);
    mesh.GenerateRenderItems(mRenderItemHandles, generate);
#else
    MaxSDK::Graphics::GenerateMeshRenderItems(mesh, mRenderItemHandles);
#endif
    return true;
}
#endif

CreateMouseCallBack* LandObject::GetCreateMouseCallBack() {
    landCreateCallBack.SetObj(this);
    return &landCreateCallBack;
}
