/*
 * Blends rows of pixels in groups of 8, then 4, then singly. BlendPixels picks the row functions
 * for each row; each returns how many pixels it covered, and the next narrower one carries on from
 * there. BlendOne defines the result for one pixel, and the vector versions repeat its roundings
 * step by step, so a change to the arithmetic in one place has to be made in all of them. Plain
 * and tinted blending are separate paths because they round differently: the first shifts by 8,
 * the second divides by 255.
 */
#include "engine/render/sdl/PixelBlend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMARO_BLEND_X86 1
#endif

namespace engine {
namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The byte of `p` at bit `shift`: 0 is blue, 8 green, 16 red, 24 alpha.
inline std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xff; }

inline std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d, PixelTint tint) {
    if (tint.Plain()) {
        const std::uint32_t a = s >> 24;
        // Both ends are taken exactly, since the shift below would turn a 255 into 255 * 255 >> 8
        // = 254.
        if (a == 0) return d;
        if (a == 255) return s;
        std::uint32_t out = 0;
        // Each product is cut down before the sum. Source 200 at alpha 128 over 100 gives (25600
        // >> 8) + (12700 >> 8) = 100 + 49 = 149. The weights add up to 255, so no channel carries
        // into the next.
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * (255 - a)) >> 8)) << shift;
        // The unused byte goes through the same sum, its source weighed by 255.
        out |= (((a * 255) >> 8) + ((Channel(d, 24) * (255 - a)) >> 8)) << 24;
        return out;
    }
    const std::uint32_t a = Div255((s >> 24) * tint.a);
    // Blue first, to match shifts 0, 8 and 16 in the loop.
    const std::uint32_t mod[3] = {tint.b, tint.g, tint.r};
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const int shift = c * 8;
        // The order of the divisions matters, as each rounds down. Source 200 with tint 128 gives
        // 100, weighted by alpha 64 gives 25; over 100 the rest is 100 * 191 / 255 = 74, in all
        // 99.
        const std::uint32_t colour = Div255(Div255(Channel(s, shift) * mod[c]) * a);
        out |= (colour + Div255(Channel(d, shift) * (255 - a))) << shift;
    }
    return out;
}

#ifdef LUMARO_BLEND_X86

// --- 4 pixels at a time (SSE2, every x86-64) ---------------------------------------------------

inline __m128i Div255x8(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257)); }
// Copies lane 3 of each half to the whole half. A half holds one pixel widened to four 16-bit
// lanes, blue lowest, so each lane then has its pixel's alpha.
inline __m128i AlphaLanes(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }

// Returns the pixels covered, a multiple of 4; the 0 to 3 left over are the caller's.
int PlainRow4(const std::uint32_t* s, std::uint32_t* d, int w) {
    const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // _mm_set_epi16 lists the highest lane first, so the zeros fall on the alpha lanes.
    const __m128i c255 = _mm_set1_epi16(255), rgbLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaWeight = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        // Unaligned loads, because a row may start at any pixel.
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i sa = _mm_and_si128(sv, amask);
        // One mask per pixel, all ones where the alpha is 0 or 255.
        const __m128i none = _mm_cmpeq_epi32(sa, zero), full = _mm_cmpeq_epi32(sa, amask);
        // Four transparent pixels change nothing, so the target is neither read nor written.
        if (_mm_movemask_epi8(none) == 0xffff) continue;
        if (_mm_movemask_epi8(full) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        // Bytes are widened to 16 bits, enough for the largest product, 255 * 255 = 65025.
        const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        const __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
        const __m128i alo = AlphaLanes(slo), ahi = AlphaLanes(shi);
        // Colour lanes are weighted by the pixel's alpha, the fourth lane by 255, as in BlendOne.
        const __m128i wlo = _mm_or_si128(_mm_and_si128(alo, rgbLanes), alphaWeight);
        const __m128i whi = _mm_or_si128(_mm_and_si128(ahi, rgbLanes), alphaWeight);
        const __m128i rlo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(slo, wlo), 8),
                                          _mm_srli_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)), 8));
        const __m128i rhi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(shi, whi), 8),
                                          _mm_srli_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)), 8));
        __m128i r = _mm_packus_epi16(rlo, rhi);
        // In a mixed group, opaque pixels take the source as it is, since the sum would give 254
        // for a 255.
        r = _mm_or_si128(_mm_and_si128(full, sv), _mm_andnot_si128(full, r));
        // Transparent pixels likewise get the old target back, which the sum would darken by a
        // step.
        r = _mm_or_si128(_mm_and_si128(none, dv), _mm_andnot_si128(none, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), r);
    }
    return x;
}

// `least`: the least source alpha that the tint leaves above 0.
int TintedRow4(const std::uint32_t* s, std::uint32_t* d, int w, PixelTint tint, int least) {
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), rgb = _mm_set1_epi32(0x00ffffff);
    // From the highest lane down, so blue ends up in lane 0. The alpha lane is scaled by tint.a in
    // the same multiplication.
    const __m128i mod = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    // For tint.a 128 the caller passes (255 + 128 - 1) / 128 = 2: alpha 1 comes out as 128 / 255 =
    // 0, alpha 2 as 256 / 255 = 1.
    const __m128i threshold = _mm_set1_epi32(least);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        // The group is skipped only if all four fall below the threshold. In a mixed group such a
        // pixel has weight 0, and 255 / 255 of the target gives its colour back unchanged, so no
        // masks are needed here.
        if (_mm_movemask_epi8(_mm_cmplt_epi32(_mm_srli_epi32(sv, 24), threshold)) == 0xffff) continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i slo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), mod));
        const __m128i shi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), mod));
        // Taken after the tint, so this is the alpha already scaled by tint.a.
        const __m128i alo = AlphaLanes(slo), ahi = AlphaLanes(shi);
        const __m128i rlo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(slo, alo)),
                                          Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(c255, alo))));
        const __m128i rhi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(shi, ahi)),
                                          Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(c255, ahi))));
        // Clears the fourth byte, which BlendOne leaves at 0 too. The colour sums cannot pass 255,
        // so packing clips nothing.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(rlo, rhi), rgb));
    }
    return x;
}

// --- 8 pixels at a time (AVX2, where the processor has it) ---------------------------------------

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    // Multiplying by 257 and keeping the high 16 bits divides exactly: 254 gives 255 * 257 =
    // 65535, so 0, and 255 gives 65792, so 1. Adding 1 cannot wrap, as products end at 65025.
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}
__attribute__((target("avx2"))) inline __m256i AlphaLanes16(__m256i v) {
    // Bytes 6 and 7 are the alpha lane of the first pixel in a 128-bit half, 14 and 15 that of the
    // second. The shuffle works inside each half, so the pattern is given twice.
    const __m256i pick = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6, 7, 14,
                                          15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(v, pick);
}

// PlainRow4 for 8 pixels. It may run only after HasAvx2 says yes; another processor would stop at
// an illegal instruction.
__attribute__((target("avx2"))) int PlainRow8(const std::uint32_t* s, std::uint32_t* d, int w) {
    const __m256i zero = _mm256_setzero_si256(), amask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i c255 = _mm256_set1_epi16(255);
    // The setr form lists the lowest lane first, the reverse of the constants in PlainRow4.
    const __m256i rgbLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i alphaWeight = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i sa = _mm256_and_si256(sv, amask);
        const __m256i none = _mm256_cmpeq_epi32(sa, zero), full = _mm256_cmpeq_epi32(sa, amask);
        // All 32 mask bits set read as -1 in an int.
        if (_mm256_movemask_epi8(none) == -1) continue;
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        // Unpacking stays inside each 128-bit half: the low part gets pixels 0, 1, 4, 5 and the
        // high part 2, 3, 6, 7. The packing below works by halves as well and restores the order.
        const __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
        const __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
        const __m256i alo = AlphaLanes16(slo), ahi = AlphaLanes16(shi);
        const __m256i wlo = _mm256_or_si256(_mm256_and_si256(alo, rgbLanes), alphaWeight);
        const __m256i whi = _mm256_or_si256(_mm256_and_si256(ahi, rgbLanes), alphaWeight);
        const __m256i rlo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(slo, wlo), 8),
                                             _mm256_srli_epi16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(c255, alo)), 8));
        const __m256i rhi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(shi, whi), 8),
                                             _mm256_srli_epi16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(c255, ahi)), 8));
        __m256i r = _mm256_packus_epi16(rlo, rhi);
        // Opaque pixels come from the source and transparent ones from the target, for the same
        // rounding reason as in PlainRow4.
        r = _mm256_blendv_epi8(r, sv, full);
        r = _mm256_blendv_epi8(r, dv, none);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), r);
    }
    return x;
}

// TintedRow4 for 8 pixels, under the same processor condition as PlainRow8.
__attribute__((target("avx2"))) int TintedRow8(const std::uint32_t* s, std::uint32_t* d, int w, PixelTint tint, int least) {
    const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255), rgb = _mm256_set1_epi32(0x00ffffff);
    const __m256i mod = _mm256_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r,
                                          tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m256i threshold = _mm256_set1_epi32(least);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        // AVX2 compares only for greater, so the threshold stands on the left.
        if (_mm256_movemask_epi8(_mm256_cmpgt_epi32(threshold, _mm256_srli_epi32(sv, 24))) == -1) continue;
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i slo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), mod));
        const __m256i shi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), mod));
        const __m256i alo = AlphaLanes16(slo), ahi = AlphaLanes16(shi);
        const __m256i rlo = _mm256_add_epi16(
            Div255x16(_mm256_mullo_epi16(slo, alo)),
            Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c255, alo))));
        const __m256i rhi = _mm256_add_epi16(
            Div255x16(_mm256_mullo_epi16(shi, ahi)),
            Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c255, ahi))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(_mm256_packus_epi16(rlo, rhi), rgb));
    }
    return x;
}

bool HasAvx2() {
    // The processor is asked once, on the first call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

// The pitch is in bytes, hence the step through a byte pointer; the offset is computed in
// ptrdiff_t so that a large picture does not overflow int.
const std::uint32_t* RowOf(const std::uint32_t* p, int pitch, int y) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(p) + static_cast<std::ptrdiff_t>(y) * pitch);
}
std::uint32_t* RowOf(std::uint32_t* p, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(p) + static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

void BlendPixels(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h, PixelTint tint,
                 BlendWidth width) {
    // An empty area leaves before any row is touched. The check after it also keeps tint.a above 0
    // for the division that follows.
    if (w <= 0 || h <= 0) return;
    // A tint of no opacity draws nothing at all.
    if (!tint.Plain() && tint.a == 0) return;
    // Source alphas below this one come out 0 under the tint's opacity: they change nothing.
    const int least = (255 + tint.a - 1) / tint.a;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = RowOf(src, srcPitch, y);
        std::uint32_t* d = RowOf(dst, dstPitch, y);
        int x = 0;
#ifdef LUMARO_BLEND_X86
        // On a row of 23 pixels this covers 16, the 4-pixel step 4 more and the last loop 3.
        // Without AVX2, Widest starts at the 4-pixel step.
        if (width == BlendWidth::Widest && HasAvx2()) x = tint.Plain() ? PlainRow8(s, d, w) : TintedRow8(s, d, w, tint, least);
        if (width != BlendWidth::One)
            x += tint.Plain() ? PlainRow4(s + x, d + x, w - x) : TintedRow4(s + x, d + x, w - x, tint, least);
#else
        (void)width;
#endif
        for (; x < w; ++x) d[x] = BlendOne(s[x], d[x], tint);
    }
}

}  // namespace engine
