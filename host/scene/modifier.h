#pragma once
// Modifiers: objects in a node's pipeline that change the object state handed up from below.
// Object-space modifiers work on the object in its own frame; world-space modifiers come after
// all of them and get the node, to take the object into world space themselves.
#include "object.h"

// What the pipeline keeps for one application of a modifier: a frame, bounds or local data in
// the host; the stand-in's modifiers need none of them, so it is empty here.
class ModContext : public MaxHeapOperators {};

class Modifier : public BaseObject {
public:
    // The span over which the modifier's own effect at t holds.
    virtual Interval LocalValidity(TimeValue) { return FOREVER; }
    // The channels the modification reads, and those it writes.
    virtual ChannelMask ChannelsUsed() = 0;
    virtual ChannelMask ChannelsChanged() = 0;
    // The class the pipeline converts its object to before the modification.
    virtual Class_ID InputType() = 0;
    // Changes the object in os, which the pipeline owns; node is the node whose pipeline runs,
    // null when the object has none.
    virtual void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) = 0;
    // Whether the modification depends on the topology of its input.
    virtual BOOL DependOnTopology(ModContext&) { return FALSE; }

    // The modifier's own drawing (a gizmo, say) over the node, while the user edits it; the
    // viewport calls it after the node's object has drawn.
    using BaseObject::Display;
    virtual int Display(TimeValue, INode*, ViewExp*, int, ModContext*) { return 0; }

    // A modifier's state lives in its references, which the host saves: the base keeps nothing.
    IOResult Save(ISave*) override { return IO_OK; }
    IOResult Load(ILoad*) override { return IO_OK; }
};

class OSModifier : public Modifier {
public:
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
};

class WSModifier : public Modifier {
public:
    SClass_ID SuperClassID() override { return WSM_CLASS_ID; }
};

inline bool IsModifierClass(SClass_ID sclass) { return sclass == OSM_CLASS_ID || sclass == WSM_CLASS_ID; }
