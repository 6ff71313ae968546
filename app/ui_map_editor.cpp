/*
 * Finds a material's map slot by a case-insensitive leading word match on the slot's name, then
 * works that map in a material editor. The editor's sub-map requests go to a ScriptedAnswers, the
 * same store that answers colour pickers. The same script runner used for the rollouts then runs
 * against the editor's rollouts. The picture is saved while the editor is open, and the editor
 * closes whatever the result.
 */
#include "ui_map_editor.h"

#include <algorithm>
#include <cctype>
#include "host_interface.h"
#include "host_strings.h"
#include "inode.h"
#include "material_editor.h"
#include "message_pump.h"
#include "mtl.h"
#include "texmap.h"
#include "ui_actions.h"
#include "window_picture.h"

namespace {

std::string Lower(std::string s) {
    // Each byte goes through unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool NamesSlot(const std::string& slot, const std::string& name) {
    const std::string wanted = Lower(slot), lower = Lower(name);
    // The match must end at a blank or the name's end: "diff" does not name "Diffuse Color", and
    // an empty slot names nothing.
    return !wanted.empty() && lower.starts_with(wanted) && (lower.size() == wanted.size() || lower[wanted.size()] == ' ');
}

}  // namespace

Texmap* FindMaterialMap(INode* node, const std::string& slot, std::string& error) {
    const std::string owner = "the material of \"" + ToUtf8(node->GetName()) + "\"";
    Mtl* mtl = node->GetMtl();
    if (!mtl) {
        error = "the node \"" + ToUtf8(node->GetName()) + "\" has no material";
        return nullptr;
    }
    std::string slots;
    // The first matching slot is taken; the names that do not match are collected, lower-cased,
    // for the error message.
    for (int i = 0; i < mtl->NumSubTexmaps(); ++i) {
        const std::string name = ToUtf8(mtl->GetSubTexmapSlotName(i));
        if (!NamesSlot(slot, name)) {
            slots += (slots.empty() ? "" : ", ") + Lower(name);
            continue;
        }
        Texmap* map = mtl->GetSubTexmap(i);
        // A matching but empty slot ends the search with an error rather than trying later slots.
        if (!map) error = "the slot \"" + name + "\" of " + owner + " holds no map";
        return map;
    }
    error = owner + " has no map slot \"" + slot + "\" (it has: " + slots + ")";
    return nullptr;
}

bool WorkMapEditor(Texmap* map, const std::vector<UiAction>& actions, const std::string& png, std::string& error) {
    MaterialEditor editor;
    ScriptedAnswers answers;
    // The answerer is installed before Open, so it is in place from the moment the editor opens.
    editor.SetSubMapAnswerer([&answers](MtlBase* parent, int i) { return answers.AnswerMap(parent, i); });
    if (!editor.Open(map, error)) return false;
    PumpMessages();
    UiStage stage{TheHost(), [&editor]() -> const auto& { return editor.Rollups(); }, answers};
    bool ok = RunUiScript(stage, actions, error);
    // The picture is taken only when the script succeeded, and while the editor is still open.
    if (ok && !png.empty()) ok = SaveWindowPng(editor.Window(), png, error);
    editor.Close();
    PumpMessages();
    return ok;
}
