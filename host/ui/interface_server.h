#pragma once
// The root of the host's interface objects: a query for further interfaces by ID, and allocation
// through the host's heap so that whichever side deletes an object frees it where it was made.
#include "host_types.h"

class BaseInterface;

class InterfaceServer : public MaxHeapOperators {
public:
    virtual ~InterfaceServer() = default;
    // The interface of that ID the object offers; none by default.
    virtual BaseInterface* GetInterface(ULONG id) {
        (void)id;
        return nullptr;
    }
};
