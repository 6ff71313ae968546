/*
 * Creates and tracks device contexts that draw into pixel buffers; each context's own address is
 * its handle and the key of the table that owns it. Creating a context counts one selection on
 * each stock object it starts with, and deleting it takes those counts back, so the objects stay
 * marked as in use for exactly as long as the context lives.
 */
#include "buffer_dc.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include "device_context.h"
#include "gdi/gdi_objects.h"

namespace {

std::mutex contextsLock;

// Allocated once and never destroyed, so the table can still be used while other static objects
// are destroyed.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
    static auto& contexts = *new std::unordered_map<HDC, std::unique_ptr<DeviceContext>>;
    return contexts;
}

// Looks up the stock object and counts one more selection on it.
template <class T>
T* Take(int stockIndex) {
    T* object = FindGdiObjectOf<T>(GetStockObject(stockIndex));
    ++object->selections;
    return object;
}

}  // namespace

HDC CreateBufferDC(PixelBuffer& buffer, HWND owner) {
    auto context = std::make_unique<DeviceContext>();
    context->buffer = &buffer;
    context->owner = owner;
    context->pen = Take<GdiPen>(BLACK_PEN);
    context->brush = Take<GdiBrush>(WHITE_BRUSH);
    context->font = Take<GdiFont>(SYSTEM_FONT);
    const auto dc = reinterpret_cast<HDC>(context.get());
    std::lock_guard lock(contextsLock);
    Contexts().emplace(dc, std::move(context));
    return dc;
}

void DeleteBufferDC(HDC dc) {
    std::unique_ptr<DeviceContext> context;
    {
        std::lock_guard lock(contextsLock);
        const auto it = Contexts().find(dc);
        if (it == Contexts().end()) return;
        context = std::move(it->second);
        Contexts().erase(it);
    }
    // The context has already left the table, so these counts drop outside the lock; the context
    // itself is freed when this function returns.
    --context->pen->selections;
    --context->brush->selections;
    --context->font->selections;
}

DeviceContext* FindDeviceContext(HDC dc) {
    std::lock_guard lock(contextsLock);
    const auto it = Contexts().find(dc);
    return it == Contexts().end() ? nullptr : it->second.get();
}
