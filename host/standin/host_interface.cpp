#include "host_interface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "host_strings.h"

namespace {

INode* findNode(INode* node, const std::function<bool(INode*)>& match) {
    if (match(node)) return node;
    for (int i = 0; i < node->NumberOfChildren(); ++i)
        if (INode* found = findNode(node->GetChildNode(i), match)) return found;
    return nullptr;
}

void clearSelection(INode* node) {
    node->SetSelected(false);
    for (int i = 0; i < node->NumberOfChildren(); ++i) clearSelection(node->GetChildNode(i));
}

}  // namespace

HostInterface::HostInterface() : root(new INode(0)) { root->SetName(_M("Scene Root")); }

HostInterface::~HostInterface() = default;

void HostInterface::ResetScene() {
    root.reset(new INode(0));
    root->SetName(_M("Scene Root"));
    nextHandle = 1;
    time = 0;
    cancel = FALSE;
    pickMode = nullptr;
}

void HostInterface::ReplaceScene(std::unique_ptr<INode> newRoot) {
    root = std::move(newRoot);
    nextHandle = 1;
    findNode(root.get(), [this](INode* n) {
        nextHandle = std::max(nextHandle, n->GetHandle() + 1);
        return false;
    });
    pickMode = nullptr;
}

INode* HostInterface::GetINodeByHandle(ULONG handle) {
    return findNode(root.get(), [handle](INode* n) { return n->GetHandle() == handle; });
}

INode* HostInterface::GetINodeByName(const MCHAR* name) {
    MSTR wanted = name;
    return findNode(root.get(), [&](INode* n) { return !n->IsRootNode() && wanted == n->GetName(); });
}

INode* HostInterface::CreateNodeWithHandle(ULONG handle, Object* obj, INode* parent) {
    auto* node = new INode(handle, obj);
    (parent ? parent : root.get())->AttachChild(node);
    if (handle >= nextHandle) nextHandle = handle + 1;
    return node;
}

INode* HostInterface::CreateObjectNode(Object* obj) {
    INode* node = CreateNodeWithHandle(nextHandle, obj, nullptr);
    // The object proposes a base name; the host makes it unique with a number, as users see it.
    MSTR base;
    if (obj) obj->InitNodeName(base);
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", n);
        MSTR candidate = base + ToMSTR(std::string(number));
        if (!GetINodeByName(candidate.c_str())) {
            node->SetName(candidate.c_str());
            break;
        }
    }
    return node;
}

void HostInterface::SelectNode(INode* node, int clearSel) {
    if (clearSel) clearSelection(root.get());
    if (node) node->SetSelected(true);
}

void HostInterface::ClearNodeSelection() { clearSelection(root.get()); }

void HostInterface::emit(const ProgressEvent& e) {
    if (progressListener) progressListener(e);
}

BOOL HostInterface::startProgress(MSTR title, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    emit({ProgressEvent::Start, std::move(title), 0});
    if (fn) fn(arg);
    return TRUE;
}

BOOL HostInterface::ProgressStartW(const wchar_t* title, BOOL, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    return startProgress(ToMSTR(std::wstring(title ? title : L"")), fn, arg);
}

BOOL HostInterface::ProgressStart(const MCHAR* title, BOOL, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    return startProgress(title ? title : _M(""), fn, arg);
}

void HostInterface::ProgressUpdate(int pct, BOOL, const MCHAR*) { emit({ProgressEvent::Update, MSTR(), pct}); }

void HostInterface::ProgressEnd() { emit({ProgressEvent::End, MSTR(), 0}); }

HostInterface& TheHost() {
    static HostInterface host;
    return host;
}

Interface* GetCOREInterface() { return &TheHost(); }
