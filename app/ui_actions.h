#pragma once
// Carries out the actions of a ui script on the rollouts open in the host's command panel and in
// its viewport, as the user's mouse and keyboard would, each followed by the message loop.
#include <string>
#include "host_interface.h"
#include "ui_script.h"

// False, with the reason, when the action names no rollout, control or node there is, or the
// control cannot take it.
bool RunUiAction(HostInterface& host, const UiAction& action, std::string& error);
