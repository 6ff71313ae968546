#include "reference_slots.h"

#include <cstdio>
#include "class_directory.h"
#include "derived_object.h"
#include "host_strings.h"
#include "inode.h"
#include "modifier.h"
#include "mtl_base.h"
#include "param_block2.h"

namespace {

bool isBlock(ReferenceTarget* t) { return t->SuperClassID() == PARAMETER_BLOCK2_CLASS_ID; }

// A block holds nodes in node slots, maps in map slots and any other object in general reference
// slots; it never holds another block, whose owner it is not.
bool blockSlotTakes(IParamBlock2* block, int slot, ReferenceTarget* target) {
    const SClass_ID sclass = target->SuperClassID();
    switch (BaseType(block->GetReferenceType(slot))) {
        case TYPE_INODE: return sclass == BASENODE_CLASS_ID;
        case TYPE_TEXMAP: return sclass == TEXMAP_CLASS_ID;
        case TYPE_REFTARG: return sclass != BASENODE_CLASS_ID && !isBlock(target);
        default: return false;
    }
}

// A modifier stack holds its object at 0 and modifiers above. Its object is a plain object, or for
// the world-space stack a plain stack, so evaluating a stack never comes back to it.
bool derivedSlotTakes(ReferenceMaker* stack, int slot, ReferenceTarget* target) {
    const SClass_ID sclass = target->SuperClassID();
    if (slot > 0) return IsModifierClass(sclass);
    if (sclass == GEOMOBJECT_CLASS_ID || sclass == SHAPE_CLASS_ID) return true;
    return IsDerivedObjectClass(sclass) && stack->ClassID() == WSMDerivObjClassID &&
           target->ClassID() == derivObjClassID;
}

// The block descriptor of the holder's class whose block lives in reference slot `slot`, if any.
const ParamBlockDesc2* blockKeptAt(ReferenceMaker* holder, int slot) {
    ClassDesc* cd = TheClassDirectory().Find(holder->SuperClassID(), holder->ClassID());
    for (int b = 0; cd && b < cd->NumParamBlockDescs(); ++b)
        if (cd->GetParamBlockDesc(b)->ref_no == slot) return cd->GetParamBlockDesc(b);
    return nullptr;
}

// Offers the target to the holder as a load would and takes the offer back: the holder's
// SetReference keeps only what it can use.
bool holderKeeps(ReferenceMaker* holder, int slot, ReferenceTarget* target) {
    RefTargetHandle before = holder->GetReference(slot);
    holder->SetReference(slot, target);
    const bool kept = holder->GetReference(slot) == target;
    holder->SetReference(slot, before);
    return kept;
}

std::string kindOf(SClass_ID sclass) {
    switch (sclass) {
        case BASENODE_CLASS_ID: return "node";
        case GEOMOBJECT_CLASS_ID: return "geometric object";
        case SHAPE_CLASS_ID: return "shape";
        case GEN_DERIVOB_CLASS_ID: return "modifier stack";
        case OSM_CLASS_ID: return "modifier";
        case WSM_CLASS_ID: return "world-space modifier";
        case MATERIAL_CLASS_ID: return "material";
        case TEXMAP_CLASS_ID: return "texture map";
        case UVGEN_CLASS_ID: return "UVW generator";
        case TEXOUTPUT_CLASS_ID: return "texture output";
        case PARAMETER_BLOCK2_CLASS_ID: return "parameter block";
        default: {
            char text[48];
            std::snprintf(text, sizeof text, "object of super class 0x%x", static_cast<unsigned>(sclass));
            return text;
        }
    }
}

}  // namespace

bool SlotTakes(ReferenceMaker* holder, int slot, ReferenceTarget* target) {
    if (!target) return true;
    const SClass_ID sclass = holder->SuperClassID();
    if (sclass == PARAMETER_BLOCK2_CLASS_ID) return blockSlotTakes(static_cast<IParamBlock2*>(holder), slot, target);
    if (IsDerivedObjectClass(sclass)) return derivedSlotTakes(holder, slot, target);
    if (const ParamBlockDesc2* kept = blockKeptAt(holder, slot))
        return isBlock(target) && static_cast<IParamBlock2*>(target)->GetDesc() == kept;
    // A block belongs to the one slot its owner's class keeps it in.
    if (isBlock(target)) return false;
    return holderKeeps(holder, slot, target);
}

std::string DescribeTarget(ReferenceTarget* target) {
    const SClass_ID sclass = target->SuperClassID();
    if (sclass == BASENODE_CLASS_ID) return "node \"" + ToUtf8(static_cast<INode*>(target)->GetName()) + "\"";
    const std::string kind = kindOf(sclass);
    MSTR name;
    target->GetClassName(name);
    return (kind.rfind("object", 0) == 0 ? "an " : "a ") + kind + (name.empty() ? "" : " (" + ToUtf8(name) + ")");
}
