/*
 * Tests the host's material editor against a test map whose parameter block has one automatic
 * rollout. The tests cover how rollouts are built and torn down, how time and changes reach the
 * map and the sample, the sub-map browser, dragging between map buttons, the texture output
 * rollout, and rebinding to another map. The fixture builds a UI module holding a dialog template
 * and a title string, then a descriptor and a block descriptor that refer to it, then a TestMap
 * that writes to a shared Log. SetUp opens the editor on that map. TestMap's CreateParamDlg builds
 * the master dialog, adds the output's dialog and an AddedDlg, then installs a UserProc on rollout
 * 0. TearDown closes the editor before the map lets go of its references.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>
#include "class_desc.h"
#include "custom_controls.h"
#include "input_injector.h"
#include "map_drop.h"
#include "material_editor.h"
#include "message_pump.h"
#include "tex_dad_mgr.h"
#include "texmap.h"
#include "texture_output.h"
#include "ui_module.h"

namespace {

// pLevel is 0, the ID of the block's only parameter.
enum : ParamID { pLevel };
// The two button IDs must stay consecutive, because UserProc finds button i as kFirstButton + i.
constexpr int kLevelEdit = 3001, kLevelSpin = 3002, kFirstButton = 3003, kSecondButton = 3004;
// kDialog names the rollout template in the module, and kTitle names its title string, which the
// first test expects to read "Basics".
constexpr WORD kDialog = 300, kTitle = 20;

// The rollout template has the level's edit box and spinner, which the block descriptor binds
// through controlIds, and two buttons that UserProc turns into map buttons.
const std::array<DialogItemResource, 4> kItems = {
    Item(L"CustEdit", L"", kLevelEdit, 0, 5, 5, 40, 11),
    Item(L"SpinnerControl", L"", kLevelSpin, 0, 46, 5, 8, 11),
    Item(L"CustButton", L"None", kFirstButton, 0, 5, 20, 50, 12),
    Item(L"CustButton", L"None", kSecondButton, 0, 60, 20, 50, 12),
};
// 6 is the title's length in characters.
const std::array<ResourceString, 1> kStrings = {ResourceString{kTitle, L"Basics", 6}};

// What the dialogs of one map heard, in order, shared by objects that delete themselves.
struct Log {
    // These are the notifications in the order they came, which the first test compares against
    // the required teardown order.
    std::vector<std::string> events;
    // These are the times passed to AddedDlg::SetTime.
    std::vector<TimeValue> times;
};

// The descriptor for TestMap. Create returns nullptr, so the tests build their maps themselves.
class TestMapDesc : public ClassDesc2 {
public:
    explicit TestMapDesc(HINSTANCE module) : module(module) {}
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return nullptr; }
    const MCHAR* ClassName() override { return _M("TestMap"); }
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    // UserProc::ClassID returns this same ID.
    Class_ID ClassID() override { return Class_ID(0x7e57, 1); }
    const MCHAR* Category() override { return _M(""); }
    // This returns the test module, which holds the kDialog template and the kTitle string that
    // the rollout is built from.
    HINSTANCE HInstance() override { return module; }

private:
    HINSTANCE module;
};

// The rollout's user procedure, also the dialog its two map buttons drag with: the buttons stand
// for sub-texture maps 0 and 1.
class UserProc : public ParamMap2UserDlgProc, public ParamDlg {
public:
    // Init binds the drag manager to this dialog, so that during a drag it can ask
    // FindSubTexFromHWND which slot a button is and GetThing which map owns it.
    UserProc(ReferenceTarget* map, IMtlParams* imp, Log& log) : map(map), imp(imp), log(log) { dad.Init(this); }

    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM, LPARAM) override {
        switch (msg) {
        case WM_INITDIALOG:
            log.events.push_back("init");
            for (int i = 0; i < 2; ++i) {
                // A custom-button interface is taken for each button here and given back in
                // WM_DESTROY.
                buttons[i] = GetICustButton(GetDlgItem(hWnd, kFirstButton + i));
                buttons[i]->SetDADMgr(&dad);
            }
            return TRUE;
        case CC_SPINNER_CHANGE:
            // A spinner change is reported to the editor through imp. This is the one change the
            // time test counts.
            imp->MtlChanged();
            return TRUE;
        case WM_DESTROY:
            log.events.push_back("destroy");
            // Each button is released and its pointer set to null, so FindSubTexFromHWND matches
            // no window after the dialog is gone.
            for (ICustButton*& b : buttons) ReleaseICustButton(std::exchange(b, nullptr));
            return TRUE;
        default:
            return FALSE;
        }
    }
    void DeleteThis() override {
        // The log entry is written before delete, because the object and its reference to the log
        // end with it.
        log.events.push_back("delete procedure");
        delete this;
    }

    Class_ID ClassID() override { return Class_ID(0x7e57, 1); }
    void SetThing(ReferenceTarget* m) override { map = m; }
    ReferenceTarget* GetThing() override { return map; }
    void SetTime(TimeValue) override {}
    void ReloadDialog() override {}
    void ActivateDlg(BOOL) override {}
    // Maps a button window to sub-map 0 or 1. Any other window, or a button already released,
    // gives -1.
    int FindSubTexFromHWND(HWND hwnd) override {
        for (int i = 0; i < 2; ++i)
            if (buttons[i] && buttons[i]->GetHwnd() == hwnd) return i;
        return -1;
    }

private:
    ReferenceTarget* map;
    IMtlParams* imp;
    Log& log;
    TexDADMgr dad;
    // The buttons stay null until WM_INITDIALOG fills them.
    ICustButton* buttons[2] = {};
};

// A dialog the map adds to its master, as a map adds its texture output's.
class AddedDlg : public ParamDlg {
public:
    explicit AddedDlg(Log& log) : log(log) {}
    Class_ID ClassID() override { return Class_ID(0x7e57, 2); }
    void SetThing(ReferenceTarget*) override {}
    ReferenceTarget* GetThing() override { return nullptr; }
    // Records each time the editor hands this dialog, so a test can check that SetTime reaches
    // added dialogs.
    void SetTime(TimeValue t) override { log.times.push_back(t); }
    void ReloadDialog() override {}
    void ActivateDlg(BOOL) override {}
    void DeleteThis() override {
        // This entry must come last in the first test, after the procedure's deletion.
        log.events.push_back("delete added dialog");
        delete this;
    }

private:
    Log& log;
};

// A map with a level (its red channel), a one-rollout block and two sub-texture maps.
class TestMap : public Texmap {
public:
    // The block descriptor is registered with desc and auto-constructs, so this call builds the
    // block and stores it as reference 0.
    TestMap(TestMapDesc& desc, ParamBlockDesc2& blockDesc, Log& log) : desc(desc), blockDesc(blockDesc), log(log) {
        desc.MakeAutoParamBlocks(this);
    }

    Class_ID ClassID() override { return desc.ClassID(); }
    void GetClassName(MSTR& s) override { s = _M("TestMap"); }
    // Reference 0 is the parameter block, and references 1 and 2 are sub-maps 0 and 1, which is
    // why the sub-map accessors add 1.
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override { return refs[i]; }
    void SetReference(int i, RefTargetHandle t) override { refs[i] = t; }
    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(int i) override { return static_cast<Texmap*>(refs[i + 1]); }
    // ReplaceReference, unlike a plain store, makes the map a dependent of the new sub-map.
    void SetSubTexmap(int i, Texmap* m) override { ReplaceReference(i + 1, m); }

    AColor EvalColor(ShadeContext& sc) override {
        // Records whether the shading came from the editor's sample, which the time test checks.
        shadedInEditor = sc.InMtlEditor();
        // The level becomes red at the shading time. The default 0.5 shows as 128 in the sample's
        // red byte, and 1.0 shows as 255.
        return AColor(static_cast<IParamBlock2*>(refs[0])->GetFloat(pLevel, sc.CurTime()), 0.0f, 0.0f, 1.0f);
    }
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(); }
    // What each update read: the time and the level at it.
    void Update(TimeValue t, Interval&) override {
        updates.emplace_back(t, static_cast<IParamBlock2*>(refs[0])->GetFloat(pLevel, t));
    }
    void Reset() override {}
    // The result is FOREVER, so a change to the level is what makes the editor shade again, not a
    // lapse of validity.
    Interval Validity(TimeValue) override { return FOREVER; }
    // The master's added dialogs are the output's first, which is why a test reaches it as
    // GetDlg(0), then AddedDlg. The output's dialog has a rollout, but AddedDlg has none, so the
    // editor shows two rollups.
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override {
        IAutoMParamDlg* master = desc.CreateParamDlgs(hwMtlEdit, imp, this);
        master->AddDlg(output.CreateParamDlg(hwMtlEdit, imp));
        master->AddDlg(new AddedDlg(log));
        // The user procedure is set on the descriptor's rollout 0 after the master exists. The
        // editor deletes it when it closes, as the log shows.
        blockDesc.SetUserDlgProc(0, new UserProc(this, imp, log));
        return master;
    }

    // Public, so tests can read what shading and updates saw and reach the output directly.
    BOOL shadedInEditor = FALSE;
    StdTexOutput output;
    std::vector<std::pair<TimeValue, float>> updates;

private:
    TestMapDesc& desc;
    ParamBlockDesc2& blockDesc;
    Log& log;
    RefTargetHandle refs[3] = {};
};

class MaterialEditorTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(editor.Open(&map, error)) << error;
        ASSERT_EQ(editor.Rollups().size(), 2u);
    }
    void TearDown() override {
        // The editor closes first, so its dialogs and its dependency are gone before the map's
        // references are deleted.
        editor.Close();
        // The drop answerer is global, so clearing it keeps one test's choice out of the next
        // test.
        SetMapDropAnswerer(nullptr);
        // The map is a fixture member and is not deleted through DeleteThis. Its block and
        // sub-maps are freed through its references.
        map.DeleteAllRefs();
    }

    HWND item(int id, int rollout = 0) { return GetDlgItem(editor.Rollups()[rollout].dialog, id); }
    // Simulates a drag of one map button onto another: press on the source, move onto the target
    // with the button held, release there, then handle the queued messages.
    void drag(int from, int to) {
        InjectMouseButton(item(from), {4, 4}, WM_LBUTTONDOWN);
        InjectMouseMove(item(to), {4, 4}, MK_LBUTTON);
        InjectMouseButton(item(to), {4, 4}, WM_LBUTTONUP);
        PumpMessages();
    }

    // Declaration order matters. The module comes before desc, which takes its handle; blockDesc
    // registers with desc before map's constructor asks desc for its blocks; log comes before map,
    // which holds it.
    UiModule module{{Dialog(kDialog, WS_CHILD, 120, 40, kItems)}, {kStrings.begin(), kStrings.end()}};
    TestMapDesc desc{module.Handle()};
    // The block has ID 0, is auto-constructed as reference 0, and has one rollout from kDialog
    // titled by kTitle. The level is a float with default 0.5 in [0, 1], shown by a spinner with
    // edit box that steps by 0.1.
    ParamBlockDesc2 blockDesc{
        0, _M("parameters"), 0, &desc, P_AUTO_CONSTRUCT | P_AUTO_UI, 0, {{.map = 0, .dialogId = kDialog, .titleId = kTitle}},
        {{.id = pLevel, .internalName = _M("level"), .type = TYPE_FLOAT, .def = 0.5f, .hasRange = true, .rangeLow = 0,
          .rangeHigh = 1, .hasUI = true,
          .ui = {.control = TYPE_SPINNER, .edit = EDITTYPE_FLOAT, .controlIds = {kLevelEdit, kLevelSpin}, .scale = 0.1f}}}};
    Log log;
    TestMap map{desc, blockDesc, log};
    // The editor is declared last, so it is destroyed before the map and the descriptors it uses.
    MaterialEditor editor;
};

TEST_F(MaterialEditorTest, OpensTheRolloutsAndTearsThemDownBeforeDeletingTheDialog) {
    // The first rollout's title comes from the string kTitle, and the second from the output's
    // dialog.
    EXPECT_EQ(editor.Rollups()[0].title, L"Basics");
    EXPECT_EQ(editor.Rollups()[1].title, L"Output");
    // The rollout dialog sits inside a container window whose parent is the editor's window.
    EXPECT_EQ(GetParent(GetParent(editor.Rollups()[0].dialog)), editor.Window());
    EXPECT_EQ(log.events, std::vector<std::string>{"init"});

    editor.Close();
    EXPECT_TRUE(editor.Rollups().empty());
    // Order required on close: the rollout's WM_DESTROY, then the procedure's deletion, then the
    // added dialog's deletion.
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "destroy", "delete procedure", "delete added dialog"}));
    EXPECT_EQ(editor.Dialog(), nullptr);
}

TEST_F(MaterialEditorTest, ControlsWriteAtTheEditorsTimeAndAChangeReshadesTheSample) {
    // The editor's time reaches AddedDlg, and the sample shaded at that time still shows the
    // default level of 0.5 as red 128.
    editor.SetTime(4800);
    EXPECT_EQ(log.times, std::vector<TimeValue>{4800});
    EXPECT_TRUE(map.shadedInEditor);
    EXPECT_EQ(GetRValue(editor.Sample().Pixels()[0]), 128);

    ISpinnerControl* spinner = GetISpinner(item(kLevelSpin));
    // TRUE sends the change notification to the dialog procedure, which reports it to the editor
    // once. The sample then shades at the new level, 1.0, as red 255.
    spinner->SetValue(1.0f, TRUE);
    ReleaseISpinner(spinner);
    EXPECT_EQ(editor.ChangeCount(), 1);
    EXPECT_EQ(GetRValue(editor.Sample().Pixels()[0]), 255);
}

// The editor is a dependent of the open map, as the host's is of its slots' materials: a change
// the map reports, from its dialog or not, has it update at the editor's time before the sample is
// shaded again. Closed, the editor lets go of the map and leaves it to its owner.
TEST_F(MaterialEditorTest, AChangeTheMapReportsUpdatesItAtTheEditorsTime) {
    editor.SetTime(160);
    auto* block = static_cast<IParamBlock2*>(map.GetReference(0));
    // Updates from opening the editor are cleared, so only the one caused by SetValue is counted.
    map.updates.clear();
    block->SetValue(pLevel, 160, 1.0f);
    EXPECT_EQ(map.updates, (std::vector<std::pair<TimeValue, float>>{{160, 1.0f}}));
    EXPECT_EQ(GetRValue(editor.Sample().Pixels()[0]), 255);
    // The map's one dependent is the editor.
    EXPECT_EQ(map.NumDependents(), 1);

    editor.Close();
    EXPECT_EQ(map.NumDependents(), 0);
    map.updates.clear();
    // After Close, a change to the map's block causes no Update.
    block->SetValue(pLevel, 160, 0.0f);
    EXPECT_TRUE(map.updates.empty());
}

TEST_F(MaterialEditorTest, SubMapButtonPutsTheAnsweredMapInThatSlot) {
    Checker* picked = new Checker();
    std::vector<int> asked;
    // The answerer stands in for the browser. It returns the Checker the first time and nullptr, a
    // cancel, the second time.
    editor.SetSubMapAnswerer([&](MtlBase* parent, int i) -> Texmap* {
        EXPECT_EQ(parent, &map);
        asked.push_back(i);
        return asked.size() == 1 ? picked : nullptr;
    });
    // WPARAM is the sub-map slot, and LPARAM is the map that owns it.
    PostMessageW(editor.Window(), MaterialEditor::SubMapButtonMessage, 1, reinterpret_cast<LPARAM>(&map));
    PumpMessages();
    EXPECT_EQ(map.GetSubTexmap(1), picked);
    EXPECT_EQ(map.GetSubTexmap(0), nullptr);

    // The user cancels the browser the second time.
    PostMessageW(editor.Window(), MaterialEditor::SubMapButtonMessage, 1, reinterpret_cast<LPARAM>(&map));
    PumpMessages();
    EXPECT_EQ(map.GetSubTexmap(1), picked);
    EXPECT_EQ(asked, (std::vector<int>{1, 1}));

    // A button past the map's slots, or before them, opens no browser.
    for (WPARAM outside : {WPARAM(2), WPARAM(-1)})
        PostMessageW(editor.Window(), MaterialEditor::SubMapButtonMessage, outside, reinterpret_cast<LPARAM>(&map));
    PumpMessages();
    EXPECT_EQ(asked, (std::vector<int>{1, 1}));
}

TEST_F(MaterialEditorTest, DroppingAMapButtonOnAnotherFollowsTheUsersChoice) {
    Checker* first = new Checker(AColor(1, 0, 0), AColor(0, 0, 1));
    Checker* second = new Checker();
    map.SetSubTexmap(0, first);

    // Copy puts a new map in the target. Its red first colour shows it was copied from the source,
    // and the source slot is unchanged.
    SetMapDropAnswerer([](ReferenceTarget*) { return MapDropChoice::Copy; });
    drag(kFirstButton, kSecondButton);
    auto* copy = static_cast<Checker*>(map.GetSubTexmap(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->color1.r, 1.0f);
    EXPECT_EQ(map.GetSubTexmap(0), first);

    map.SetSubTexmap(1, second);
    // Swap exchanges the two slots' maps.
    SetMapDropAnswerer([](ReferenceTarget*) { return MapDropChoice::Swap; });
    drag(kFirstButton, kSecondButton);
    EXPECT_EQ(map.GetSubTexmap(0), second);
    EXPECT_EQ(map.GetSubTexmap(1), first);

    // With no answerer, the drop puts the source's map itself into the target, so both slots hold
    // the same map.
    SetMapDropAnswerer(nullptr);
    drag(kSecondButton, kFirstButton);
    EXPECT_EQ(map.GetSubTexmap(0), first);
    EXPECT_EQ(map.GetSubTexmap(1), first);
}

TEST_F(MaterialEditorTest, AnEmptyButtonOrACancelledDropChangesNothing) {
    Checker* first = new Checker();
    map.SetSubTexmap(1, first);
    // Slot 0 is empty here, so dragging its button onto slot 1 leaves slot 1's map in place.
    drag(kFirstButton, kSecondButton);
    EXPECT_EQ(map.GetSubTexmap(1), first);

    // A cancelled drop leaves the empty slot 0 empty.
    SetMapDropAnswerer([](ReferenceTarget*) { return MapDropChoice::Cancel; });
    drag(kSecondButton, kFirstButton);
    EXPECT_EQ(map.GetSubTexmap(0), nullptr);
}

// The output's rollout: the host's own template, found through the host's module.
TEST_F(MaterialEditorTest, TheOutputRolloutEditsTheOutputThatTheMapHandsIt) {
    // These are the control IDs in the host's output template.
    constexpr int kAmountSpin = 1011, kInvert = 1012;
    ISpinnerControl* spinner = GetISpinner(item(kAmountSpin, 1));
    ASSERT_NE(spinner, nullptr);
    // The spinner starts at the output's level, 1.0.
    EXPECT_EQ(spinner->GetFVal(), 1.0f);
    spinner->SetValue(0.25f, TRUE);
    EXPECT_EQ(map.output.GetOutputLevel(0), 0.25f);
    SendMessageW(item(kInvert, 1), BM_CLICK, 0, 0);
    EXPECT_TRUE(map.output.GetInvert());
    // Two changes are counted, one for the spinner and one for the invert click.
    EXPECT_EQ(editor.ChangeCount(), 2);

    StdTexOutput other;
    other.SetOutputLevel(0, 3.0f);
    // GetDlg(0) is the output's dialog, the first one the map added. Rebinding it shows the other
    // output's values: level 3.0 and invert off.
    static_cast<IAutoMParamDlg*>(editor.Dialog())->GetDlg(0)->SetThing(&other);
    EXPECT_EQ(spinner->GetFVal(), 3.0f);
    EXPECT_EQ(IsDlgButtonChecked(editor.Rollups()[1].dialog, kInvert), BST_UNCHECKED);
    ReleaseISpinner(spinner);
}

// The host moves an open dialog to another map of the same class: the rollout's controls show
// and write the other map's block.
TEST_F(MaterialEditorTest, MovingTheDialogToAnotherMapRebindsItsControls) {
    // The other map shares desc and blockDesc, so it is of the same class and gets its own block.
    // Its level is set to 0.75 so the rebinding can be seen.
    TestMap other{desc, blockDesc, log};
    static_cast<IParamBlock2*>(other.GetReference(0))->SetValue(pLevel, 0, 0.75f);
    editor.Dialog()->SetThing(&other);
    EXPECT_EQ(editor.Dialog()->GetThing(), &other);

    ISpinnerControl* spinner = GetISpinner(item(kLevelSpin));
    EXPECT_EQ(spinner->GetFVal(), 0.75f);
    spinner->SetValue(0.125f, TRUE);
    ReleaseISpinner(spinner);
    EXPECT_EQ(static_cast<IParamBlock2*>(other.GetReference(0))->GetFloat(pLevel, 0), 0.125f);
    // The first map's block keeps its default, 0.5.
    EXPECT_EQ(static_cast<IParamBlock2*>(map.GetReference(0))->GetFloat(pLevel, 0), 0.5f);

    // The editor closes before the other map's references go, because its dialog is bound to that
    // map.
    editor.Close();
    other.DeleteAllRefs();
}

}  // namespace
