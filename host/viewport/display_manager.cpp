#include "display_manager.h"

namespace MaxSDK::Graphics {

// Being a function-local static, one manager is shared by every caller and created on first use.
IDisplayManager* GetIDisplayManager() {
    static IDisplayManager manager;
    return &manager;
}

}  // namespace MaxSDK::Graphics
