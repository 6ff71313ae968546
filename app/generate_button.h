#pragma once
// "Generate Surface" pressed on a terrain node as a user presses it: the node is selected, its
// object's rollouts open, button 253 of the "Parameters" rollout (dialog 125) is clicked and the
// rollouts close again. This is the one place the app reaches the command.
#include <string>

class INode;

// False with the reason when the object has no "Parameters" rollout with a dialog procedure; the
// rollouts are closed again in every case.
bool PressGenerateSurface(INode* node, std::string& error);
