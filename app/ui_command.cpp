/*
 * Runs the ui command in a fixed order: it checks the input and output files, loads the
 * application module, reads the script, loads the scene and finds the node. Next it either opens
 * the requested material map in the material editor, or selects the node and opens its object's
 * rollouts in the command panel. The script runs there, and the picture is written while the
 * window is still open. The scene is saved afterwards when asked for, and every failure returns
 * through Fail with its reason.
 */
#include "ui_command.h"

#include <iostream>
#include <vector>
#include "file_checks.h"
#include "file_read.h"
#include "host_interface.h"
#include "message_pump.h"
#include "module_host.h"
#include "scene_file.h"
#include "ui_actions.h"
#include "ui_map_editor.h"
#include "window_picture.h"

const char* const kUiScriptHelp =
    "A script holds one action a line ('#' starts a comment; quote words with blanks):\n"
    "  click ROLLOUT CONTROL [at X Y] [ctrl] [shift]\n"
    "  right-click ROLLOUT CONTROL [at X Y]\n"
    "  type ROLLOUT CONTROL TEXT          (then Enter)\n"
    "  drag ROLLOUT CONTROL PIXELS        (a spinner, upward)\n"
    "  wheel ROLLOUT CONTROL DELTA [at X Y]\n"
    "  pick NODE | pick at X Y            (while an Add button's pick mode runs)\n"
    "  right-click viewport\n"
    "  press ROLLOUT CONTROL [at X Y] [ctrl] [shift]    (the left button goes down)\n"
    "  move ROLLOUT CONTROL [at X Y] [ctrl] [shift]     (buttons held as they are)\n"
    "  release ROLLOUT CONTROL [at X Y] [ctrl] [shift]\n"
    "  choose ROLLOUT CONTROL ITEM        (a drop-down list's item: caption or index from 0)\n"
    "  pick colour R G B | cancel colour  (the next colour picker's answer, 0 to 255 each)\n"
    "  assign map CLASS | cancel map      (the next map button's answer: a new map of CLASS)\n"
    "ROLLOUT is a rollout's title, CONTROL a control's caption or ID, X Y pixels in the control\n"
    "(for pick at, a world point of the top view that view draws). An answer is given before the action\n"
    "that opens its choice. X Y, PIXELS and DELTA lie from -32768 to 32767; ctrl and shift are held\n"
    "for their action only.";

namespace {

// Parser errors carry only the line number, so the path is put in front; read errors are passed on
// unchanged.
bool readScript(const std::string& path, std::vector<UiAction>& actions, std::string& error) {
    std::string text;
    if (!ReadFileContent(path, text, error)) return false;
    if (ReadUiScript(text, actions, error)) return true;
    error = path + ": " + error;
    return false;
}

// Runs the actions and writes the picture while the rollouts are open; they close whatever came of it.
bool workRollouts(Object* object, const std::vector<UiAction>& actions, const UiRequest& r,
                  std::string& error) {
    HostInterface& host = TheHost();
    // The message loop runs after opening, so the rollouts' windows are processed before the first
    // action looks them up.
    object->BeginEditParams(&host, 0, nullptr);
    PumpMessages();
    // Created after the rollouts open and destroyed when this function returns, so the colour hook
    // is in place only for this span.
    ScriptedAnswers answers;
    // The list is fetched afresh on every lookup, so the actions see rollouts that earlier actions
    // opened or closed.
    UiStage stage{host, [&host]() -> const auto& { return host.Panel().Rollups(); }, answers};
    bool ok = RunUiScript(stage, actions, error);
    // The picture is taken only when the script succeeded, and before the rollouts close.
    if (ok && !r.png.empty()) ok = SaveWindowPng(host.Panel().Window(), r.png, error);
    // Closed on success and failure alike.
    object->EndEditParams(&host, 0, nullptr);
    PumpMessages();
    return ok;
}

}  // namespace

int ShowObjectUi(const AppOptions& options, const UiRequest& r) {
    ModuleHost module;
    std::string error;
    std::vector<UiAction> actions;
    INode* node = nullptr;
    // Stops at the first failing step; the script is read before the scene, and only when a path
    // is given, so no script means no actions.
    if (!CheckCommandFiles({AppModulePath(options), r.scene, r.script}, {r.png, r.save}, error) ||
        !LoadAppModule(options, module, error) || (!r.script.empty() && !readScript(r.script, actions, error)) ||
        !LoadScene(r.scene, error) || !(node = FindSceneNode(r.node, error)))
        return Fail(error);
    if (!r.map.empty()) {
        Texmap* map = FindMaterialMap(node, r.map, error);
        if (!map || !WorkMapEditor(map, actions, r.png, error)) return Fail(error);
    } else {
        Object* object = node->GetObjectRef();
        if (!object) return Fail("the node \"" + r.node + "\" holds no object");
        // The node is selected before its rollouts open, the order a user's selection follows.
        TheHost().SelectNode(node);
        if (!workRollouts(object, actions, r, error)) return Fail(error);
    }
    // Reported only after every earlier step succeeded.
    if (!r.png.empty()) std::cout << "wrote " << r.png << '\n';
    if (!r.save.empty()) {
        if (!SaveScene(r.save, error)) return Fail(error);
        std::cout << "saved " << r.save << '\n';
    }
    return 0;
}
