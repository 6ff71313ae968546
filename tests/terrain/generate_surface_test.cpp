#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chunk_io.h"
#include "host_window_classes.h"
#include "input_injector.h"
#include "message_pump.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"
#include "tests/address_space_limit.h"
#include "terrain_scene.h"

namespace {

using terrain_scene::TerrainScene;

// The guide profiles lie on this tilted hill over [0, 100] x [0, 100].
float Hill(float x, float y) {
    const float dx = x - 50.0f, dy = y - 50.0f;
    return 20.0f * std::exp(-(dx * dx + dy * dy) / 1500.0f) + 0.1f * x + 5.0f;
}

constexpr int kProfiles = 6;
constexpr int kProfilePoints = 21;

class GenerateSurface : public TerrainScene {
protected:
    void SetUp() override {
        TerrainScene::SetUp();
        for (int k = 0; k < kProfiles; ++k) {
            const float y = 100.0f * static_cast<float>(k) / (kProfiles - 1);
            std::vector<Point3> line;
            for (int j = 0; j < kProfilePoints; ++j) {
                const float x = 100.0f * static_cast<float>(j) / (kProfilePoints - 1);
                line.push_back(Point3(x, y, Hill(x, y)));
                samples.push_back(line.back());
            }
            block->SetValue(pb_spline_node, 0, AddShape(line), k);
        }
        block->SetValue(pb_iterations, 0, 6);
    }

    // The largest distance between a guide sample and the terrain's height under it, asked in the
    // terrain's frame, which sits at offset in the world.
    float WorstSampleError(Point3 offset = Point3()) const {
        float worst = 0.0f;
        for (const Point3& s : samples) {
            const Point3 local = s - offset;
            worst = std::max(worst, std::fabs(land->GetSurfaceHeight(local) - local.z));
        }
        return worst;
    }

    std::vector<Point3> samples;
};

// Six levels leave the surface at most 0.32 from a guide sample on this hill of about 30 units of
// relief (measured); a slip in the frame or the index is off by far more.
constexpr float kSampleTolerance = 0.5f;

TEST_F(GenerateSurface, HeightsMeetTheGuideSamples) {
    EXPECT_EQ(land->GetSurfaceHeight(samples[30]), 0.0f);
    land->GenerateSurface();
    ASSERT_GT(land->TerrainMesh().getNumFaces(), 0);
    EXPECT_LT(WorstSampleError(), kSampleTolerance);
    EXPECT_EQ(land->GetSurfaceHeight(Point3(300.0f, 300.0f, 0.0f)), 0.0f);
}

TEST_F(GenerateSurface, ANodeAwayFromTheOriginHoldsTheMeshInItsOwnFrame) {
    Matrix3 tm = RotateZMatrix(0.5f);
    tm.SetTrans(Point3(1000.0f, -400.0f, 30.0f));
    node->SetNodeTM(0, tm);
    land->GenerateSurface();
    const Matrix3 toLocal = Inverse(tm);
    float worst = 0.0f;
    for (const Point3& s : samples) {
        const Point3 local = s * toLocal;
        worst = std::max(worst, std::fabs(land->GetSurfaceHeight(local) - local.z));
    }
    EXPECT_LT(worst, kSampleTolerance);
}

TEST_F(GenerateSurface, ACancelledBuildStillYieldsAMesh) {
    TheHost().SetCancel(TRUE);
    land->GenerateSurface();
    Mesh& m = land->TerrainMesh();
    ASSERT_GT(m.getNumFaces(), 0);
    // Indexed as well: the first face answers under its centre.
    const Point3 centre = (m.verts[m.faces[0].v[0]] + m.verts[m.faces[0].v[1]] + m.verts[m.faces[0].v[2]]) / 3.0f;
    EXPECT_NE(land->GetSurfaceHeight(centre), 0.0f);
}

void ExpectSameMesh(Mesh& a, Mesh& b) {
    ASSERT_EQ(a.getNumVerts(), b.getNumVerts());
    ASSERT_EQ(a.getNumFaces(), b.getNumFaces());
    for (int v = 0; v < a.getNumVerts(); ++v) EXPECT_EQ(a.verts[v], b.verts[v]);
    for (int f = 0; f < a.getNumFaces(); ++f) EXPECT_EQ(a.faces[f], b.faces[f]);
    ASSERT_EQ(a.getNumMaps(), b.getNumMaps());
    for (int mp = 0; mp < a.getNumMaps(); ++mp) {
        ASSERT_EQ(a.getNumMapVerts(mp), b.getNumMapVerts(mp));
        for (int i = 0; i < a.getNumMapVerts(mp); ++i) EXPECT_EQ(a.mapVerts(mp)[i], b.mapVerts(mp)[i]);
    }
}

TEST_F(GenerateSurface, AFailedBuildChangesNothing) {
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 3, 10.0f, 10.0f);
    land->GenerateSurface();
    const Mesh before = land->TerrainMesh();
    const int outlineCount = land->Outlines().numLines;
    ASSERT_EQ(outlineCount, 4);
    const float height = land->GetSurfaceHeight(samples[30]);

    for (int k = 0; k < kProfiles; ++k) block->SetValue(pb_spline_node, 0, static_cast<INode*>(nullptr), k);
    land->GenerateSurface();
    Mesh kept = before;
    ExpectSameMesh(land->TerrainMesh(), kept);
    EXPECT_EQ(land->Outlines().numLines, outlineCount);
    EXPECT_EQ(land->GetSurfaceHeight(samples[30]), height);
}

// Memory running out anywhere in a generation, however far it got, leaves the terrain whole: the
// old one, or the new one complete with its outlines and its index.
TEST_F(GenerateSurface, MemoryRunningShortLeavesTheOldTerrainOrTheWholeNewOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit would leave";
#else
    block->SetValue(pb_iterations, 0, 5);
    land->GenerateSurface();
    const Mesh old = land->TerrainMesh();
    const float oldHeight = land->GetSurfaceHeight(samples[30]);
    // The new terrain differs: one level more, and a strip of many points away from it, whose
    // outlines need more memory after the build than the build itself held.
    std::vector<Point3> zigzag;
    for (int k = 0; k < 5000; ++k) zigzag.push_back(Point3(0.01f * k, 1000.0f + (k & 1), 0.0f));
    auto useNew = [&](bool on) {
        block->SetValue(pb_iterations, 0, on ? 6 : 5);
        if (on) AddStrip(0, AddShape(zigzag), 3, 4.0f, 4.0f);
        else block->SetValue(pb_uvw_node, 0, static_cast<INode*>(nullptr), 0);
    };
    useNew(true);
    // Generates under the margin and checks the outcome; true when the new terrain came, which is
    // then taken back for the next attempt.
    auto attempt = [&](std::size_t margin) {
        {
            AddressSpaceLimit limit(margin);
            EXPECT_TRUE(limit.Held());
            land->GenerateSurface();
        }
        Mesh& now = land->TerrainMesh();
        if (land->Outlines().numLines == 0) {
            Mesh was = old;
            ExpectSameMesh(now, was);
            EXPECT_EQ(land->GetSurfaceHeight(samples[30]), oldHeight);
            return false;
        }
        EXPECT_EQ(land->Outlines().numLines, 4);
        EXPECT_TRUE(now.mapSupport(3));
        EXPECT_LT(WorstSampleError(), kSampleTolerance);
        useNew(false);
        land->GenerateSurface();
        useNew(true);
        return true;
    };
    // The smallest margin that lets the generation through, to 32 KiB; the last allocations
    // of a generation fail just below it, the earlier ones further down.
    std::size_t low = 64 << 10, high = low;
    while (!attempt(high)) {
        low = high;
        high *= 2;
        ASSERT_LT(high, std::size_t{1} << 30);
    }
    while (high - low > (32 << 10)) {
        const std::size_t mid = (low + high) / 2;
        (attempt(mid) ? high : low) = mid;
    }
    for (int k = 1; k <= 8; ++k) attempt(high > std::size_t(k) * (16 << 10) ? high - std::size_t(k) * (16 << 10) : 0);
#endif
}

// Whether the point lies inside the axis-aligned box from lo to hi.
bool Inside(Point2 p, Point2 lo, Point2 hi) { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }

Point2 FaceCentre(Mesh& m, int f) {
    const Point3 c = (m.verts[m.faces[f].v[0]] + m.verts[m.faces[f].v[1]] + m.verts[m.faces[f].v[2]]) / 3.0f;
    return Point2(c.x, c.y);
}

TEST_F(GenerateSurface, InsertsCutAHoleSetAnIdAndSplitAlongALine) {
    const Point2 holeLo(25, 25), holeHi(40, 40), idLo(60, 20), idHi(80, 40);
    auto square = [](Point2 lo, Point2 hi) {
        return std::vector<Point3>{{lo.x, lo.y, 0.0f}, {hi.x, lo.y, 0.0f}, {hi.x, hi.y, 0.0f}, {lo.x, hi.y, 0.0f}};
    };
    block->SetValue(pb_insert_node, 0, AddShape(square(holeLo, holeHi), true), 0);
    block->SetValue(pb_insert_type, 0, insert_hole, 0);
    block->SetValue(pb_insert_node, 0, AddShape(square(idLo, idHi), true), 1);
    block->SetValue(pb_insert_type, 0, insert_set_id, 1);
    block->SetValue(pb_insert_id, 0, 7, 1);
    block->SetValue(pb_insert_node, 0, AddShape({{20, 70, 0}, {80, 70, 0}}), 2);
    block->SetValue(pb_insert_split, 0, 1, 2);
    land->GenerateSurface();

    Mesh& m = land->TerrainMesh();
    ASSERT_GT(m.getNumFaces(), 0);
    int inId = 0;
    for (int f = 0; f < m.getNumFaces(); ++f) {
        const Point2 c = FaceCentre(m, f);
        EXPECT_FALSE(Inside(c, holeLo, holeHi)) << "face " << f << " in the hole";
        if (Inside(c, idLo, idHi)) {
            EXPECT_EQ(m.faces[f].getMatID(), 6) << f;
            ++inId;
        } else {
            EXPECT_EQ(m.faces[f].getMatID(), 0) << f;
        }
    }
    EXPECT_GT(inId, 0);

    // Every point inside the split line stands twice, once for each side; its ends once.
    std::vector<Point3> onLine;
    for (int v = 0; v < m.getNumVerts(); ++v)
        if (std::fabs(m.verts[v].y - 70.0f) < 1e-4f) onLine.push_back(m.verts[v]);
    int inner = 0;
    for (const Point3& p : onLine) {
        const long copies = std::count(onLine.begin(), onLine.end(), p);
        if (p.x > 20.0f && p.x < 80.0f) {
            EXPECT_EQ(copies, 2) << p.x;
            ++inner;
        } else if (p.x == 20.0f || p.x == 80.0f) {
            EXPECT_EQ(copies, 1) << p.x;
        }
    }
    EXPECT_GT(inner, 0);
}

TEST_F(GenerateSurface, StripFacesTakeTheCoordinatesOfTheirSegment) {
    // The terrain sits away from the world origin, the strip along y = 50 in the world.
    const Point3 offset(200.0f, 100.0f, 0.0f);
    node->SetNodeTM(0, TransMatrix(offset));
    AddStrip(0, AddShape({{10, 50, 0}, {50, 50, 0}, {90, 50, 0}}), 3, 10.0f, 10.0f);
    land->GenerateSurface();

    Mesh& m = land->TerrainMesh();
    ASSERT_TRUE(m.mapSupport(3));
    int mapped = 0;
    for (int f = 0; f < m.getNumFaces(); ++f) {
        const Point2 c = FaceCentre(m, f) + Point2(offset.x, offset.y);
        // The zone is the box from (10, 45) to (90, 55); centres too near its edge are not judged.
        const bool inStrip = Inside(c, Point2(10.01f, 45.01f), Point2(89.99f, 54.99f));
        if (!inStrip && Inside(c, Point2(9.99f, 44.99f), Point2(90.01f, 55.01f))) continue;
        mapped += inStrip;
        for (int j = 0; j < 3; ++j) {
            const Point3 world = m.verts[m.faces[f].v[j]] + offset;
            const UVVert uvw = m.mapVerts(3)[m.mapFaces(3)[f].t[j]];
            // Along the path in half widths from its start; across it, to the right, likewise.
            const UVVert expected = inStrip ? UVVert((world.x - 10.0f) / 5.0f + 0.5f, (50.0f - world.y) / 5.0f + 0.5f, 0.0f)
                                            : m.verts[m.faces[f].v[j]];
            EXPECT_NEAR(uvw.x, expected.x, 1e-3f) << f;
            EXPECT_NEAR(uvw.y, expected.y, 1e-3f) << f;
            EXPECT_NEAR(uvw.z, expected.z, 1e-3f) << f;
        }
    }
    EXPECT_GT(mapped, 0);
}

TEST_F(GenerateSurface, ASavedTerrainAnswersAlikeAndACloneOnlyOnceGenerated) {
    AddStrip(0, AddShape({{10, 50, 0}, {90, 50, 0}}), 3, 10.0f, 10.0f);
    land->GenerateSurface();
    MemorySave out;
    ASSERT_EQ(land->Save(&out), IO_OK);
    const std::vector<unsigned char> bytes = out.Bytes();
    MemoryLoad in(bytes);
    auto* loaded = static_cast<LandObject*>(GetLandObjectDesc()->Create(TRUE));
    TheHost().CreateObjectNode(loaded);
    ASSERT_EQ(loaded->Load(&in), IO_OK);
    for (const Point3& s : samples) EXPECT_EQ(loaded->GetSurfaceHeight(s), land->GetSurfaceHeight(s));
    // The mapping comes back with the mesh, the strip and the vertex colours too; the outlines wait
    // for the next generation, update or width edit.
    ExpectSameMesh(loaded->TerrainMesh(), land->TerrainMesh());
    ASSERT_TRUE(loaded->TerrainMesh().mapSupport(3));
    EXPECT_EQ(loaded->Outlines().numLines, 0);

    RemapDir remap;
    auto* copy = static_cast<LandObject*>(land->Clone(remap));
    TheHost().CreateObjectNode(copy);
    for (const Point3& s : samples) EXPECT_EQ(copy->GetSurfaceHeight(s), 0.0f);
    copy->GenerateSurface();
    for (const Point3& s : samples) EXPECT_EQ(copy->GetSurfaceHeight(s), land->GetSurfaceHeight(s));
}

// Hears every message the terrain sends its dependents, with its part argument.
class Listener : public ReferenceMaker {
public:
    explicit Listener(ReferenceTarget* target) { ReplaceReference(0, target); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID& part, RefMessage message) override {
        heard.push_back({message, part});
        return REF_SUCCEED;
    }
    int NumRefs() override { return 1; }
    std::vector<std::pair<RefMessage, PartID>> heard;
};

IParamMap2* OpenMap(MapID id) {
    for (const auto& map : GetLandObjectDesc()->OpenMaps())
        if (map->GetMapID() == id) return map;
    return nullptr;
}

TEST_F(GenerateSurface, TheParametersRolloutShowsTheVersionAndItsButtonGenerates) {
    // The rollouts open from the templates of this program, which holds the module's code.
    SetModuleInstance(GetModuleHandleW(nullptr));
    RegisterHostWindowClasses();
    land->BeginEditParams(&TheHost(), 0, nullptr);
    IParamMap2* map = OpenMap(3);
    ASSERT_NE(map, nullptr);
    ParamMap2UserDlgProc* proc = map->GetUserDlgProc();
    ASSERT_NE(proc, nullptr);

    const HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND version = CreateWindowExW(0, L"STATIC", L"Version:", WS_CHILD, 6, 3, 97, 8, dialog,
                                         reinterpret_cast<HMENU>(IDC_VERSION), nullptr, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(proc->DlgProc(0, map, dialog, WM_INITDIALOG, 0, 0), FALSE);
    wchar_t text[64] = {};
    GetWindowTextW(version, text, 64);
    EXPECT_STREQ(text, L"Version: 1.34");
    DestroyWindow(dialog);

    Listener listener(land);
    // Another control's command leaves the terrain alone.
    EXPECT_EQ(proc->DlgProc(0, map, nullptr, WM_COMMAND, MAKEWPARAM(IDC_GENERATE + 1, BN_CLICKED), 0), FALSE);
    EXPECT_EQ(land->TerrainMesh().getNumFaces(), 0);
    EXPECT_TRUE(listener.heard.empty());
    // Any notification of the button runs the command; the dependents then hear of the change to
    // every part.
    EXPECT_EQ(proc->DlgProc(0, map, nullptr, WM_COMMAND, MAKEWPARAM(IDC_GENERATE, 7), 0), FALSE);
    EXPECT_GT(land->TerrainMesh().getNumFaces(), 0);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.front().first, REFMSG_GET_NODE_HANDLE);
    EXPECT_EQ(listener.heard.back(), std::make_pair(REFMSG_CHANGE, PartID{0x800037FF}));

    // A build that fails is still announced.
    for (int k = 0; k < kProfiles; ++k) block->SetValue(pb_spline_node, 0, static_cast<INode*>(nullptr), k);
    listener.heard.clear();
    proc->DlgProc(0, map, nullptr, WM_COMMAND, MAKEWPARAM(IDC_GENERATE, BN_CLICKED), 0);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.back().first, REFMSG_CHANGE);
    land->EndEditParams(&TheHost(), 0, nullptr);
    SetModuleInstance(nullptr);
}

// Pressing Generate Surface redraws the viewport: afterwards it shows what a drawing of the scene
// as it now stands shows, whether the build succeeded or failed.
TEST_F(GenerateSurface, TheButtonRedrawsTheViewport) {
    SetModuleInstance(GetModuleHandleW(nullptr));
    RegisterHostWindowClasses();
    TheHost().FrameViewport();
    SceneViewport& view = TheHost().Viewport();
    land->BeginEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    const HWND parameters = Rollout(L"Parameters");
    ASSERT_NE(parameters, nullptr);
    const auto press = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<COLORREF> before = view.Pixels().pixels;
        InjectClick(GetDlgItem(parameters, IDC_GENERATE), {3, 3});
        PumpMessages();
        const std::vector<COLORREF> shown = view.Pixels().pixels;
        view.Draw(false);
        EXPECT_TRUE(shown == view.Pixels().pixels) << "the viewport shows the scene as it was";
        EXPECT_FALSE(shown == before) << "the viewport did not change";
    };

    press("a build");
    EXPECT_GT(land->TerrainMesh().getNumFaces(), 0);
    // A failed build leaves the terrain, yet the terrain moved meanwhile shows in its new place.
    for (int k = 0; k < kProfiles; ++k) block->SetValue(pb_spline_node, 0, static_cast<INode*>(nullptr), k);
    node->SetNodeTM(0, TransMatrix(Point3(20, 10, 0)));
    press("a failed build");

    land->EndEditParams(&TheHost(), 0, nullptr);
    PumpMessages();
    SetModuleInstance(nullptr);
}

}  // namespace
