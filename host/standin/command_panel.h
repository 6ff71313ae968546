#pragma once
// The host's command panel: what the user is editing, and the pick mode a rollout started.
class PickModeCallback;

class CommandPanel {
public:
    PickModeCallback* PickMode() const { return pickMode; }
    void SetPickMode(PickModeCallback* mode) { pickMode = mode; }
    void ClearPickMode() { pickMode = nullptr; }

private:
    PickModeCallback* pickMode = nullptr;
};
