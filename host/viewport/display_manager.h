#pragma once
// Whether the viewports run in retained mode (the hardware viewport), where objects show their
// meshes through render items instead of drawing them.
namespace MaxSDK::Graphics {

class IDisplayManager {
public:
    bool IsRetainedModeEnabled() const { return retained; }
    void SetRetainedModeEnabled(bool on) { retained = on; }

private:
    bool retained = false;
};

// The host's one display manager.
IDisplayManager* GetIDisplayManager();

}  // namespace MaxSDK::Graphics
