#pragma once
// Carries out the actions of a ui script on the open rollouts and in the host's viewport, as the
// user's mouse and keyboard would, each followed by the message loop.
#include <functional>
#include <string>
#include <vector>
#include "command_panel.h"
#include "host_interface.h"
#include "ui_answers.h"
#include "ui_script.h"

// Where a script's actions land.
struct UiStage {
    HostInterface& host;
    // The rollouts that actions name by title: the command panel's or the material editor's.
    std::function<const std::vector<CommandPanel::Rollup>&()> rollouts;
    ScriptedAnswers& answers;
};

// False, with the reason, when the action names no rollout, control or node there is, the control
// cannot take it, or it opens a choice that the script gave no answer for.
bool RunUiAction(UiStage& stage, const UiAction& action, std::string& error);

// Every action in turn, stopping at the first that fails; then false when an answer was left
// unused.
bool RunUiScript(UiStage& stage, const std::vector<UiAction>& actions, std::string& error);
