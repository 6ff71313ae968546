#pragma once
// What a node's object can become, by its world state at time 0 (hidden nodes too).
#include "inode.h"

bool IsShapeNode(INode* node);
bool IsMeshNode(INode* node);
