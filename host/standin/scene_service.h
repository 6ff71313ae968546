#pragma once
// The host's scene: the node tree under its root, node handles and names, the selection and the
// time slider. Walks of the tree are iterative, so a chain of nodes of any depth is safe.
#include <functional>
#include <memory>
#include <vector>
#include "inode.h"

class SceneService {
public:
    SceneService();
    ~SceneService();

    INode* Root() { return root.get(); }
    INode* NodeByHandle(ULONG handle);
    INode* NodeByName(const MCHAR* name);
    // Makes a node for the object under the root, named from the object's proposed base name and
    // the first free three-digit number.
    INode* CreateObjectNode(Object* obj);
    // Makes a node with the given handle (scene loading keeps the saved handles).
    INode* CreateNodeWithHandle(ULONG handle, Object* obj, INode* parent);
    void Select(INode* node, bool clearOthers);
    void ClearSelection();
    TimeValue Time() const { return time; }
    void SetTime(TimeValue t) { time = t; }

    // Deletes every node and starts an empty scene; handles start again from 1.
    void Reset();
    // Puts a whole loaded scene in place of the current one.
    void Replace(std::unique_ptr<INode> newRoot);

    // The first node, the root included, in depth-first order for which match answers true.
    INode* FindNode(const std::function<bool(INode*)>& match);
    // Every node below the root, each before its children, children in order.
    std::vector<INode*> Nodes();

private:
    std::unique_ptr<INode> root;
    ULONG nextHandle = 1;
    TimeValue time = 0;
};
