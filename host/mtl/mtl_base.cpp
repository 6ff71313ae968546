/*
 * Recognises material-layer targets by super class, names sub-map slots and the whole object,
 * copies base data, and writes the name and G-buffer id as chunks that Load reads back by id.
 */
#include "mtl_base.h"

#include <string>
#include "chunk_helpers.h"
#include "host_strings.h"

namespace {

constexpr USHORT kNameChunk = 0x1000;
constexpr USHORT kGBufChunk = 0x1010;

}  // namespace

MtlBase* AsMtlBase(ReferenceTarget* target) {
    switch (target ? target->SuperClassID() : 0) {
    case MATERIAL_CLASS_ID:
    case TEXMAP_CLASS_ID:
    case UVGEN_CLASS_ID:
    case TEXOUTPUT_CLASS_ID:
        return static_cast<MtlBase*>(target);
    default:
        return nullptr;
    }
}

MSTR ISubMap::GetSubTexmapTVName(int i) {
    MSTR slot = GetSubTexmapSlotName(i);
    if (!slot.empty()) return slot;
    // An unnamed slot 2 gives "Map #3".
    std::string text = "Map #" + std::to_string(i + 1);
    return MSTR(text.begin(), text.end());
}

MSTR MtlBase::GetFullName() {
    MSTR className;
    GetClassName(className);
    return name + _M(" ( ") + className + _M(" )");
}

MtlBase& MtlBase::operator=(const MtlBase& m) {
    name = m.name;
    gbufID = m.gbufID;
    return *this;
}

IOResult MtlBase::Save(ISave* isave) {
    // The name as UTF-8, so a file reads the same in every release's string width.
    const std::string text = ToUtf8(name);
    IOResult res = WriteArrayChunk(isave, kNameChunk, text.data(), text.size());
    // The G-buffer chunk is written only after the name chunk succeeded; the first error is
    // returned.
    if (res == IO_OK) res = WriteArrayChunk(isave, kGBufChunk, &gbufID, 1);
    return res;
}

IOResult MtlBase::Load(ILoad* iload) {
    bool ok = ReadChunks(iload, [&](USHORT id) {
        if (id == kNameChunk) {
            std::vector<char> text;
            if (!ReadArray(iload, text)) return false;
            name = ToMSTR(std::string(text.begin(), text.end()));
            return true;
        }
        // Other chunk ids return true, so they are passed over; a G-buffer chunk fails only when
        // its value cannot be read.
        return id != kGBufChunk || ReadValue(iload, gbufID);
    });
    return ok ? IO_OK : IO_ERROR;
}
