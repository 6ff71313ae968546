#pragma once
// The modifiers of one node of a scene description: "modifiers" is a list of entries
// {"class": name, "params": {...}}, in the order they apply (the first works on the object itself).
// A class is found by name among the modifier classes; a world-space one goes on the node's
// world-space stack, an object-space one on a stack over its object.
#include <string>
#include <vector>
#include "json_values.h"

class ClassDesc;
class INode;
class Modifier;

struct DescribedModifier {
    Modifier* mod = nullptr;
    ClassDesc* cd = nullptr;
    const Json* params = nullptr;  // to set once every node exists
};

// Applies the listed modifiers to the node, appending each to made. Every entry is checked before
// any modifier is made, so a malformed list (false, with the reason) leaves the node as it was.
bool ApplyModifiers(const Json& list, INode* node, std::vector<DescribedModifier>& made, std::string& error);
