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
