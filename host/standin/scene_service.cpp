/*
 * Keeps the host's node tree under an owned root with handle 0, hands out node handles and unique
 * names, and holds the selection and the current time. Every lookup is a FindNode walk with a
 * predicate. nextHandle is kept above every handle created or loaded, so new nodes never reuse
 * one.
 */
#include "scene_service.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "host_strings.h"

namespace {

std::unique_ptr<INode> NewRoot() {
    auto root = std::make_unique<INode>(0);
    root->SetName(_M("Scene Root"));
    return root;
}

}  // namespace

SceneService::SceneService() : root(NewRoot()) {}

SceneService::~SceneService() = default;

// Walks with an explicit stack in preorder, the root first, and stops at the first match.
INode* SceneService::FindNode(const std::function<bool(INode*)>& match) {
    std::vector<INode*> pending{root.get()};
    while (!pending.empty()) {
        INode* node = pending.back();
        pending.pop_back();
        if (match(node)) return node;
        // Children go on in reverse so that they come off in order.
        for (int i = node->NumberOfChildren() - 1; i >= 0; --i) pending.push_back(node->GetChildNode(i));
    }
    return nullptr;
}

std::vector<INode*> SceneService::Nodes() {
    std::vector<INode*> nodes;
    FindNode([&nodes](INode* node) {
        if (!node->IsRootNode()) nodes.push_back(node);
        return false;
    });
    return nodes;
}

// Handle 0 matches the root.
INode* SceneService::NodeByHandle(ULONG handle) {
    return FindNode([handle](INode* n) { return n->GetHandle() == handle; });
}

INode* SceneService::NodeByName(const MCHAR* name) {
    MSTR wanted = name;
    return FindNode([&](INode* n) { return !n->IsRootNode() && wanted == n->GetName(); });
}

// Raising nextHandle past a given handle keeps CreateObjectNode from reusing it. For example,
// creating handle 10 makes the next free handle 11.
INode* SceneService::CreateNodeWithHandle(ULONG handle, Object* obj, INode* parent) {
    auto* node = new INode(handle, obj);
    (parent ? parent : root.get())->AttachChild(node);
    if (handle >= nextHandle) nextHandle = handle + 1;
    return node;
}

INode* SceneService::CreateObjectNode(Object* obj) {
    INode* node = CreateNodeWithHandle(nextHandle, obj, nullptr);
    // The object proposes a base name; the host makes it unique with a number, as users see it.
    MSTR base;
    if (obj) obj->InitNodeName(base);
    // Tries 001, 002 and so on, scanning the whole tree each time. If "Box001" is taken the node
    // becomes "Box002".
    for (int n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", n);
        MSTR candidate = base + ToMSTR(std::string(number));
        if (!NodeByName(candidate.c_str())) {
            node->SetName(candidate.c_str());
            break;
        }
    }
    return node;
}

void SceneService::Select(INode* node, bool clearOthers) {
    if (clearOthers) ClearSelection();
    if (node) node->SetSelected(true);
}

void SceneService::ClearSelection() {
    FindNode([](INode* n) {
        n->SetSelected(false);
        return false;
    });
}

void SceneService::Reset() {
    root = NewRoot();
    nextHandle = 1;
    time = 0;
}

// nextHandle is recomputed as the largest handle in the new tree plus 1. The time is left as it
// was.
void SceneService::Replace(std::unique_ptr<INode> newRoot) {
    root = std::move(newRoot);
    nextHandle = 1;
    FindNode([this](INode* n) {
        nextHandle = std::max(nextHandle, n->GetHandle() + 1);
        return false;
    });
}
