/*
 * Turns floats, hex numbers, parameter types and ranges into the text shown to users; each
 * function stands alone and builds its result on the stack.
 */
#include "value_text.h"

#include <charconv>
#include <cstdio>

std::string FloatText(float v) {
    char text[32];
    // With no precision given, to_chars writes the shortest text that reads back as v; a failure
    // gives "?".
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::general);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::string HexText(unsigned long v, int digits) {
    char text[24];
    // The zero-padded width is a minimum, so 0x3A98 with 8 digits gives "0x00003A98".
    std::snprintf(text, sizeof text, "0x%0*lX", digits, v);
    return text;
}

std::string TypeName(ParamType2 type) {
    std::string base;
    switch (BaseType(type)) {
        case TYPE_FLOAT: base = "float"; break;
        case TYPE_INT: base = "int"; break;
        case TYPE_BOOL: base = "bool"; break;
        case TYPE_RGBA: base = "colour"; break;
        case TYPE_POINT3: base = "point"; break;
        case TYPE_TEXMAP: base = "texture map"; break;
        case TYPE_INODE: base = "node"; break;
        case TYPE_REFTARG: base = "reference"; break;
        // An unnamed base type shows its number instead.
        default: base = "type " + std::to_string(static_cast<int>(BaseType(type))); break;
    }
    return IsTabType(type) ? base + " table" : base;
}

std::string RangeText(const ParamDef& def) {
    return def.hasRange ? FloatText(def.rangeLow) + " to " + FloatText(def.rangeHigh) : std::string();
}
