#pragma once
#include <new>
// Scalar types of the host SDK and the release-dependent host string type.
#include <cstdint>
#include <string>
#include <windows.h>

#ifndef HOST_RELEASE
#define HOST_RELEASE 2013
#endif

// Releases before 2013 speak 8-bit strings; 2013 speaks wide strings.
#if HOST_RELEASE >= 2013
using MCHAR = wchar_t;
#define _M(s) L##s
#else
using MCHAR = char;
#define _M(s) s
#endif
using MSTR = std::basic_string<MCHAR>;

using TimeValue = int;
using SClass_ID = ULONG;
using RefMessage = unsigned int;
// Wide enough for an address: some messages hand the dependents a place to answer in.
using PartID = ULONG_PTR;

class Class_ID {
public:
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG aa, ULONG bb) : a(aa), b(bb) {}
    constexpr ULONG PartA() const { return a; }
    constexpr ULONG PartB() const { return b; }
    constexpr bool operator==(const Class_ID&) const = default;
    constexpr bool operator<(const Class_ID& o) const { return a < o.a || (a == o.a && b < o.b); }

private:
    ULONG a = 0xFFFFFFFF;
    ULONG b = 0xFFFFFFFF;
};

// Super class IDs the system and the stand-in use.
constexpr SClass_ID BASENODE_CLASS_ID = 0x1;
constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x10;
constexpr SClass_ID SHAPE_CLASS_ID = 0x40;
constexpr SClass_ID GEN_DERIVOB_CLASS_ID = 0x4;
constexpr SClass_ID OSM_CLASS_ID = 0x810;
constexpr SClass_ID WSM_CLASS_ID = 0x820;
constexpr SClass_ID TEXMAP_CLASS_ID = 0xc10;
constexpr SClass_ID UVGEN_CLASS_ID = 0xc40;
constexpr SClass_ID TEXOUTPUT_CLASS_ID = 0xc60;
constexpr SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x82;

// Time is counted in ticks, 4800 a second.
constexpr TimeValue TIME_TICKSPERSEC = 4800;
constexpr TimeValue TIME_NegInfinity = INT32_MIN;
constexpr TimeValue TIME_PosInfinity = INT32_MAX;

// Allocation through the host's heap; plug-in classes derive from it so the host frees them.
class MaxHeapOperators {
public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static void* operator new[](std::size_t size);
    static void operator delete[](void* p) noexcept;
};
