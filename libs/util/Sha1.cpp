#include "util/Sha1.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define TVL_SHA1_INSTRUCTIONS 1
#endif

namespace Tvl::Util {

namespace {

Sha1Digest sha1ByQt(const char *data, qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    constexpr qint64 part = qint64(1) << 30;
    for (qint64 at = 0; at < size; at += part)
        hash.addData(data + at, int(std::min(part, size - at)));
    const QByteArray result = hash.result();
    Sha1Digest digest {};
    std::memcpy(digest.data(), result.constData(), digest.size());
    return digest;
}

#ifdef TVL_SHA1_INSTRUCTIONS

bool hasShaInstructions()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    const bool ssse3 = (c & (1u << 9)) != 0;
    const bool sse41 = (c & (1u << 19)) != 0;
    if (__get_cpuid_max(0, nullptr) < 7)
        return false;
    __cpuid_count(7, 0, a, b, c, d);
    return ssse3 && sse41 && (b & (1u << 29)) != 0;
}

// Rounds 4g to 4g+3 and those after them, unrolled so that each group's function, constant
// and message words are fixed when compiled. w0 holds the words of group G (first word
// highest), w1 to w3 those of the groups after it, or before it four groups back; previous
// is A of the group before, whose E this group takes.
template <int G>
__attribute__((target("sha,sse4.1,ssse3"), always_inline)) inline void roundsFrom(
    __m128i &abcd, __m128i &previous, __m128i &w0, __m128i &w1, __m128i &w2, __m128i &w3)
{
    if constexpr (G < 20) {
        if constexpr (G >= 4)
            w0 = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w0, w1), w2), w3);
        const __m128i ew = _mm_sha1nexte_epu32(previous, w0);
        previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, ew, G / 5);
        roundsFrom<G + 1>(abcd, previous, w1, w2, w3, w0);
    }
}

// The state after the 64-byte blocks. A is kept in the highest word of abcd, E in the highest
// of e; the message words of four rounds lie first word highest.
__attribute__((target("sha,sse4.1,ssse3"))) void compress(
    quint32 state[5], const quint8 *blocks, size_t count)
{
    const __m128i bigEndianWords = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd
        = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state)), 0x1B);
    __m128i e = _mm_set_epi32(int(state[4]), 0, 0, 0);
    for (size_t k = 0; k < count; ++k, blocks += 64) {
        const __m128i abcdBefore = abcd;
        const __m128i eBefore = e;
        const auto *words = reinterpret_cast<const __m128i *>(blocks);
        __m128i w0 = _mm_shuffle_epi8(_mm_loadu_si128(words), bigEndianWords);
        __m128i w1 = _mm_shuffle_epi8(_mm_loadu_si128(words + 1), bigEndianWords);
        __m128i w2 = _mm_shuffle_epi8(_mm_loadu_si128(words + 2), bigEndianWords);
        __m128i w3 = _mm_shuffle_epi8(_mm_loadu_si128(words + 3), bigEndianWords);
        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e, w0), 0);
        roundsFrom<1>(abcd, previous, w1, w2, w3, w0);
        e = _mm_sha1nexte_epu32(previous, eBefore);
        abcd = _mm_add_epi32(abcd, abcdBefore);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = quint32(_mm_extract_epi32(e, 3));
}

Sha1Digest sha1ByInstructions(const char *data, qint64 size)
{
    quint32 state[5] = { 0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u };
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    const size_t whole = size_t(size) / 64;
    compress(state, bytes, whole);
    // The last bytes, 0x80, zeros and the length in bits, to whole blocks.
    quint8 tail[128] = {};
    const size_t rest = size_t(size) - whole * 64;
    if (rest > 0)
        std::memcpy(tail, bytes + whole * 64, rest);
    tail[rest] = 0x80;
    const size_t tailBlocks = rest + 9 <= 64 ? 1 : 2;
    qToBigEndian<quint64>(quint64(size) * 8, tail + tailBlocks * 64 - 8);
    compress(state, tail, tailBlocks);
    Sha1Digest digest {};
    for (int i = 0; i < 5; ++i)
        qToBigEndian<quint32>(state[i], digest.data() + 4 * i);
    return digest;
}

#endif

} // namespace

Sha1Digest sha1(const char *data, qint64 size)
{
#ifdef TVL_SHA1_INSTRUCTIONS
    static const bool instructions = hasShaInstructions();
    if (instructions)
        return sha1ByInstructions(data, size);
#endif
    return sha1ByQt(data, size);
}

} // namespace Tvl::Util
