#include "reference.h"

#include <algorithm>
#include <set>

ReferenceMaker::~ReferenceMaker() {
    // Detach without calling SetReference: the derived part of this maker is already gone.
    auto targets = std::move(held);
    held.clear();
    for (auto& [index, target] : targets) {
        auto& deps = target->dependents;
        deps.erase(std::find(deps.begin(), deps.end(), this));
        if (deps.empty()) target->MaybeAutoDelete();
    }
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target) {
    ReferenceTarget* old = nullptr;
    if (auto it = held.find(which); it != held.end()) {
        old = it->second;
        held.erase(it);
        auto& deps = old->dependents;
        deps.erase(std::find(deps.begin(), deps.end(), this));
    }
    SetReference(which, target);
    if (target) {
        held[which] = target;
        target->dependents.push_back(this);
        target->RefAdded(this);
    }
    if (old && old != target && old->dependents.empty()) old->MaybeAutoDelete();
    return REF_SUCCEED;
}

void ReferenceMaker::DeleteAllRefs() {
    while (!held.empty()) DeleteReference(held.begin()->first);
}

void ReferenceMaker::forgetTarget(ReferenceTarget* target) {
    for (auto it = held.begin(); it != held.end();) {
        if (it->second != target) {
            ++it;
            continue;
        }
        int index = it->first;
        it = held.erase(it);
        SetReference(index, nullptr);
        PartID part = PART_ALL;
        NotifyRefChanged(FOREVER, target, part, REFMSG_TARGET_DELETED);
    }
}

ReferenceTarget::~ReferenceTarget() {
    auto deps = std::move(dependents);
    dependents.clear();
    std::sort(deps.begin(), deps.end());
    deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
    for (ReferenceMaker* maker : deps) maker->forgetTarget(this);
}

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                                            SClass_ID sclass, BOOL propagate, RefTargetHandle hTarg) {
    // Depth first, as each maker passes the message on before the next dependent of its target
    // hears it, but without recursion: the graph may be deep. Each maker hears it once, whatever
    // number of paths (or references) lead to it, and the target itself never hears it back.
    struct Delivery {
        ReferenceTarget* from;
        ReferenceMaker* maker;
        PartID part;
    };
    std::set<ReferenceMaker*> told{this};
    std::vector<Delivery> pending;
    // A list is taken as it stands when its target is reached: a dependent may drop its reference
    // while it is told.
    auto queue = [&pending](ReferenceTarget* of, ReferenceTarget* from, PartID part) {
        for (auto it = of->dependents.rbegin(); it != of->dependents.rend(); ++it) pending.push_back({from, *it, part});
    };
    queue(this, hTarg ? hTarg : this, partID);
    while (!pending.empty()) {
        Delivery d = pending.back();
        pending.pop_back();
        if (sclass != NOTIFY_ALL && d.maker->SuperClassID() != sclass) continue;
        if (!told.insert(d.maker).second) continue;
        RefResult answer = d.maker->NotifyRefChanged(changeInt, d.from, d.part, message);
        if (answer == REF_HALT) break;
        if (propagate && answer == REF_SUCCEED && d.maker->IsRefTarget()) {
            auto* next = static_cast<ReferenceTarget*>(d.maker);
            queue(next, next, d.part);
        }
    }
    return REF_SUCCEED;
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) { return nullptr; }

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    if (from && to) remap.AddEntry(from, to);
}

int ReferenceTarget::DoEnumDependents(DependentEnumProc* dep) {
    auto deps = dependents;
    for (ReferenceMaker* maker : deps)
        if (dep->proc(maker)) return 1;
    return 0;
}

void ReferenceTarget::MaybeAutoDelete() {
    if (dependents.empty() && !TestAFlag(A_LOCK_TARGET)) DeleteThis();
}

RefTargetHandle RemapDir::CloneRef(RefTargetHandle oldTarget) {
    if (!oldTarget) return nullptr;
    if (RefTargetHandle found = FindMapping(oldTarget)) return found;
    RefTargetHandle made = oldTarget->Clone(*this);
    if (made) AddEntry(oldTarget, made);
    return made;
}

RefTargetHandle RemapDir::FindMapping(RefTargetHandle from) {
    auto it = clones.find(from);
    return it == clones.end() ? nullptr : it->second;
}

void RemapDir::AddEntry(RefTargetHandle from, RefTargetHandle to) { clones[from] = to; }
