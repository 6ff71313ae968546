#pragma once
// The builder's speed code, the one place where it reaches past standard C++. GCC gets
// restrict-qualified rows, row loops built for several processors and four-float vectors; every
// other compiler, and a build that defines ORVALIS_PLAIN_VECTOR_CODE, gets plain C++ that computes
// the same bits. Equal bits also need every multiply and add rounded on its own, wherever a
// processor could fuse them: the project turns fused multiply-add off for every source.
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__GNUC__) && !defined(__clang__) && !defined(ORVALIS_PLAIN_VECTOR_CODE)
#define ORVALIS_VECTOR_EXTENSIONS 1
#else
#define ORVALIS_VECTOR_EXTENSIONS 0
#endif

// A row that nothing else in its function reaches: loops over such rows vectorise without checks
// for overlap.
#if ORVALIS_VECTOR_EXTENSIONS
#define VECTOR_RESTRICT __restrict
#else
#define VECTOR_RESTRICT
#endif

// Row loops built for plain x86-64, AVX2 and AVX-512, the widest of which the machine has is picked
// when the library loads: four, eight or sixteen lanes to a vector. The picking rests on the ELF
// loader's indirect functions, so only Linux builds have it; thread-checked builds keep one build
// too, because the checker would instrument the picking code, which runs before it has started.
#if ORVALIS_VECTOR_EXTENSIONS && defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define VECTOR_ROW_LOOP __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VECTOR_ROW_LOOP
#endif

// Asks for the cache line at p ahead of a read or a write of it, where the compiler has such a hint.
#if ORVALIS_VECTOR_EXTENSIONS
inline void PrefetchForRead(const void* p) { __builtin_prefetch(p); }
inline void PrefetchForWrite(const void* p) { __builtin_prefetch(p, 1); }
#else
inline void PrefetchForRead(const void*) {}
inline void PrefetchForWrite(const void*) {}
#endif

// Tells the processor that the thread is looking at a value another thread will change, so that it
// spends less power and leaves its core's other thread more room meanwhile.
#if ORVALIS_VECTOR_EXTENSIONS && defined(__SSE2__)
inline void PauseWhileWaiting() { __builtin_ia32_pause(); }
#else
inline void PauseWhileWaiting() {}
#endif

// Width of the fixed-size blocks that the row loops run in: with a known trip count and
// restrict-qualified rows the compiler vectorises them without alias checks or remainder code.
constexpr int kVectorBlock = 32;

// TurnBlock4x4 copies the 4 x 4 block at src (rows srcStride apart) to dst (rows dstStride apart),
// turned: element (r, c) goes to (c, r). With four-float vectors it takes eight shuffles instead of
// sixteen single loads and stores; those vectors want the processor's vector registers, which
// 32-bit x86 builds may lack.
#if ORVALIS_VECTOR_EXTENSIONS && defined(__SSE2__)
namespace vector_code {

using Quad = float __attribute__((vector_size(16)));
using QuadIndex = int __attribute__((vector_size(16)));

inline Quad LoadQuad(const float* p) {
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}

inline void StoreQuad(float* p, Quad q) { std::memcpy(p, &q, sizeof q); }

}  // namespace vector_code

inline void TurnBlock4x4(const float* src, std::size_t srcStride, float* dst, std::size_t dstStride) {
    using namespace vector_code;
    const Quad q0 = LoadQuad(src), q1 = LoadQuad(src + srcStride);
    const Quad q2 = LoadQuad(src + 2 * srcStride), q3 = LoadQuad(src + 3 * srcStride);
    const Quad low01 = __builtin_shuffle(q0, q1, QuadIndex{0, 4, 1, 5});
    const Quad high01 = __builtin_shuffle(q0, q1, QuadIndex{2, 6, 3, 7});
    const Quad low23 = __builtin_shuffle(q2, q3, QuadIndex{0, 4, 1, 5});
    const Quad high23 = __builtin_shuffle(q2, q3, QuadIndex{2, 6, 3, 7});
    StoreQuad(dst, __builtin_shuffle(low01, low23, QuadIndex{0, 1, 4, 5}));
    StoreQuad(dst + dstStride, __builtin_shuffle(low01, low23, QuadIndex{2, 3, 6, 7}));
    StoreQuad(dst + 2 * dstStride, __builtin_shuffle(high01, high23, QuadIndex{0, 1, 4, 5}));
    StoreQuad(dst + 3 * dstStride, __builtin_shuffle(high01, high23, QuadIndex{2, 3, 6, 7}));
}
#else
inline void TurnBlock4x4(const float* src, std::size_t srcStride, float* dst, std::size_t dstStride) {
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c) dst[c * dstStride + r] = src[r * srcStride + c];
}
#endif

// FloatLanes: as many floats as one vector register of every build holds (four with the vector
// extensions, else one), for loops written once for a float and for a vector: + - * / and the
// comparisons with ?: work on both lane by lane, with the same rounding as on single floats.
#if ORVALIS_VECTOR_EXTENSIONS && defined(__SSE2__)
using FloatLanes = vector_code::Quad;
inline vector_code::Quad SqrtLanes(vector_code::Quad q) { return __builtin_ia32_sqrtps(q); }
inline void LoadLanes(const float* p, vector_code::Quad& q) { q = vector_code::LoadQuad(p); }
inline void StoreLanes(float* p, vector_code::Quad q) { vector_code::StoreQuad(p, q); }
// The sign bit cleared, as fabs does: -0 becomes +0.
inline vector_code::Quad FabsLanes(vector_code::Quad q) {
    return reinterpret_cast<vector_code::Quad>(reinterpret_cast<vector_code::QuadIndex>(q) & 0x7fffffff);
}
inline vector_code::Quad SplatLanes(vector_code::Quad, float f) { return vector_code::Quad{f, f, f, f}; }
// Whether any lane of a comparison's result holds.
inline bool AnyLanes(vector_code::QuadIndex m) {
    return __builtin_ia32_movmskps(reinterpret_cast<vector_code::Quad>(m)) != 0;
}
#else
using FloatLanes = float;
#endif
constexpr std::size_t kFloatLanes = sizeof(FloatLanes) / sizeof(float);

inline float SqrtLanes(float v) { return std::sqrt(v); }
inline float FabsLanes(float v) { return std::fabs(v); }
// f in every lane of the type of the first argument.
inline float SplatLanes(float, float f) { return f; }
inline void LoadLanes(const float* p, float& v) { v = *p; }
inline void StoreLanes(float* p, float v) { *p = v; }
inline bool AnyLanes(bool holds) { return holds; }

// WideLanes: eight floats, for lane loops built a second time for processors with AVX2 and picked
// when HasWideLanes. Such loops are defined between VECTOR_WIDE_BEGIN and VECTOR_WIDE_END, which
// build every function between them for those processors only, so they run only when picked.
#if ORVALIS_VECTOR_EXTENSIONS && defined(__x86_64__)
#define ORVALIS_WIDE_LANES 1
#define VECTOR_WIDE_TARGET __attribute__((target("avx2")))
#define VECTOR_WIDE_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define VECTOR_WIDE_END _Pragma("GCC pop_options")
namespace vector_code {
using Oct = float __attribute__((vector_size(32)));
using OctIndex = int __attribute__((vector_size(32)));
}  // namespace vector_code
using WideLanes = vector_code::Oct;

inline bool HasWideLanes() { return __builtin_cpu_supports("avx2"); }
VECTOR_WIDE_TARGET inline WideLanes SqrtLanes(WideLanes q) { return __builtin_ia32_sqrtps256(q); }
VECTOR_WIDE_TARGET inline void LoadLanes(const float* p, WideLanes& q) { std::memcpy(&q, p, sizeof q); }
VECTOR_WIDE_TARGET inline void StoreLanes(float* p, WideLanes q) { std::memcpy(p, &q, sizeof q); }
VECTOR_WIDE_TARGET inline WideLanes FabsLanes(WideLanes q) {
    return reinterpret_cast<WideLanes>(reinterpret_cast<vector_code::OctIndex>(q) & 0x7fffffff);
}
VECTOR_WIDE_TARGET inline WideLanes SplatLanes(WideLanes, float f) { return WideLanes{f, f, f, f, f, f, f, f}; }
VECTOR_WIDE_TARGET inline bool AnyLanes(vector_code::OctIndex m) {
    return __builtin_ia32_movmskps256(reinterpret_cast<WideLanes>(m)) != 0;
}
#else
#define ORVALIS_WIDE_LANES 0
inline bool HasWideLanes() { return false; }
#endif
