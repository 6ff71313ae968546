#pragma once
// What a reference slot may hold, asked of every reference a scene file names before anything is
// wired: a node's object and material, a modifier stack's object and modifiers, a parameter
// block's nodes and maps, the block a class keeps in a slot, and every other slot of a material,
// map or plug-in object. A file may name any target in any slot; a holder handed a target of a
// kind it cannot use would later treat it as what it is not.
#include <string>
#include "reference.h"

// Whether reference `slot` of holder may point at target (a node or an object; null always fits).
// Where neither the holder's super class nor its class's blocks say what a slot takes, the holder
// says: it is offered the target as the loader offers it, and the slot takes it when the holder
// keeps it. holder is one the file made and nothing else refers to yet.
bool SlotTakes(ReferenceMaker* holder, int slot, ReferenceTarget* target);

// The kind of the target and its class's name, as a sentence names it: a UVW generator
// ("UVW Mapping"), node "Box01".
std::string DescribeTarget(ReferenceTarget* target);
