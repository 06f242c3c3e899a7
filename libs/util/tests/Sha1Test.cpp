#include "util/Sha1.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const Tvl::Util::Sha1Digest &digest)
{
    return QByteArray(reinterpret_cast<const char *>(digest.data()), int(digest.size())).toHex();
}

} // namespace

// The published example digests (also python's hashlib).
TEST(Sha1Test, PublishedDigests)
{
    EXPECT_EQ(hex(Tvl::Util::sha1(QByteArray())), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hex(Tvl::Util::sha1(QByteArray("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hex(Tvl::Util::sha1(
                  QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
        "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(hex(Tvl::Util::sha1(QByteArray(1000000, 'a'))),
        "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Every length across the block and padding edges, and a record's length, as Qt's own
// implementation gives them.
TEST(Sha1Test, EveryLengthAsQtGivesIt)
{
    QByteArray bytes(2600, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) ^ (i >> 3));
    std::vector<int> lengths;
    for (int n = 0; n <= 260; ++n)
        lengths.push_back(n);
    lengths.push_back(2417);
    lengths.push_back(2600);
    for (const int n : lengths) {
        const QByteArray part = bytes.left(n);
        EXPECT_EQ(hex(Tvl::Util::sha1(part)),
            QCryptographicHash::hash(part, QCryptographicHash::Sha1).toHex())
            << n;
    }
}

// Digests of every length to 300 and of lengths around the padding edges from every start
// within 16 bytes (unaligned), against python's hashlib: each set's digests concatenated and
// hashed, and one buffer of several megabytes.
TEST(Sha1Test, LengthsAndStartsAsHashlibGivesThem)
{
    QByteArray bytes(3 << 20, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) ^ (i >> 3));
    const auto digestOf = [](const char *data, int size) {
        const Tvl::Util::Sha1Digest d = Tvl::Util::sha1(data, size);
        return QByteArray(reinterpret_cast<const char *>(d.data()), int(d.size()));
    };
    QByteArray lengths;
    for (int n = 0; n <= 300; ++n)
        lengths += digestOf(bytes.constData(), n);
    EXPECT_EQ(hex(Tvl::Util::sha1(lengths)), "ef956999c6ada2736d7251767b25b84d00c0663f");
    QByteArray starts;
    for (int start = 0; start < 16; ++start)
        for (const int n : { 54, 55, 56, 57, 62, 63, 64, 65, 118, 119, 120, 121, 127, 128, 129 })
            starts += digestOf(bytes.constData() + start, n);
    EXPECT_EQ(hex(Tvl::Util::sha1(starts)), "785a5fe0836d66b180d41d39db6801e1c571aedb");
    EXPECT_EQ(hex(Tvl::Util::sha1(bytes)), "89f343f9ab16df4773ff9e5e8545d8a2b67f9011");
}
