/*
 * Checks the decoder registry: the table behind decoderKinds and the factory createDecoder, which
 * must agree on which kinds exist. The table is walked in full for order, unique names and
 * matching kind numbers, while numbers outside it must give null. A few decoders are also run
 * through decodeLine, to show how a created decoder answers an empty and a recognised packet.
 */
#include "decode/decoders/DecoderRegistry.h"

#include "NmeaTestUtil.h"
#include "decode/decoders/DecoderNMEA.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Tvl::Decode;

TEST(DecoderRegistryTest, TableHoldsEveryKindOnceInOrder)
{
    const std::vector<DecoderKindEntry> &kinds = decoderKinds();
    std::set<std::string> names;
    // Counts along with the table, so a missing, doubled or misplaced kind breaks the match at
    // that entry. The final 155 proves that the table runs through 154, which makes 54 entries.
    qint32 expected = 101;
    for (const DecoderKindEntry &entry : kinds) {
        EXPECT_EQ(entry.kind, expected);
        ++expected;
        // Kind 153 keeps an entry with null name and null factory. Removing it would shift 154 by
        // one and break lookups by kind - 101.
        if (entry.kind == 153) {
            EXPECT_EQ(entry.className, nullptr);
            EXPECT_EQ(entry.create, nullptr);
            continue;
        }
        ASSERT_NE(entry.className, nullptr) << entry.kind;
        // insert reports false for a name already in the set, so two kinds cannot share a class
        // name.
        EXPECT_TRUE(names.insert(entry.className).second) << entry.className;
    }
    EXPECT_EQ(expected, 155);
    EXPECT_STREQ(kinds[107 - 101].className, "DecoderNMEA");
    EXPECT_STREQ(kinds[154 - 101].className, "DecoderHesai");
}

TEST(DecoderRegistryTest, EveryBuiltDecoderAnswersItsKind)
{
    // Counts the decoders actually created. Without the check after the loop, a table with no
    // factories would pass, as each entry would take the continue.
    int built = 0;
    for (const DecoderKindEntry &entry : decoderKinds()) {
        if (!entry.create) {
            EXPECT_EQ(createDecoder(entry.kind), nullptr) << entry.kind;
            continue;
        }
        ++built;
        const std::unique_ptr<IDecoder> decoder = createDecoder(entry.kind);
        ASSERT_NE(decoder, nullptr) << entry.className;
        EXPECT_EQ(decoder->kind(), entry.kind) << entry.className;
    }
    EXPECT_GE(built, 1);
    EXPECT_NE(dynamic_cast<DecoderNMEA *>(createDecoder(107).get()), nullptr);
}

// 100 and 155 lie just outside the table and 153 is the empty entry inside it. For 0 and -1 the
// index kind - 101 is negative, so the range must be checked before the table is read.
TEST(DecoderRegistryTest, UnknownKindsGiveNull)
{
    for (qint32 kind : { 0, -1, 100, 153, 155, 1000 })
        EXPECT_EQ(createDecoder(kind), nullptr) << kind;
}

// The text decoders answer a packet without bytes with an untouched result.
TEST(DecoderRegistryTest, TextDecodersLeaveAnEmptyPacketUndecoded)
{
    for (qint32 kind = 102; kind <= 108; ++kind) {
        const std::unique_ptr<IDecoder> decoder = createDecoder(kind);
        if (!decoder)
            continue;
        // configure comes before decode here as well, with default settings.
        decoder->configure({}, {});
        const auto result = Tvl::Decode::Testing::decodeLine(*decoder, QByteArray(), 99.25);
        EXPECT_EQ(result.status, 1) << kind;
        EXPECT_EQ(result.messageId, 0) << kind;
        EXPECT_TRUE(result.items.empty()) << kind;
        EXPECT_EQ(result.timeTag, 99.25) << kind;
    }
}

// Sends one complete GGA sentence through kind 107. The two digits after the asterisk are the XOR
// of the characters between $ and *, so an edit to the sentence needs a new checksum.
TEST(DecoderRegistryTest, RecognisedPacketsCarryTheDecoderKind)
{
    const std::unique_ptr<IDecoder> decoder = createDecoder(107);
    ASSERT_NE(decoder, nullptr);
    decoder->configure({}, {});
    const auto result = Tvl::Decode::Testing::decodeLine(
        *decoder, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", 0.0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.decoderKind, decoder->kind());
}

// The sonar, single-beam and sub-bottom decoders are all built and each names its kind.
TEST(DecoderRegistryTest, SonarDecodersAreBuilt)
{
    const std::pair<qint32, const char *> sonars[] = { { 101, "DecoderOdomEchotracMk3" },
        { 103, "DecoderKongsbergEA" }, { 109, "DecoderR2Sonic" }, { 110, "DecoderWASSP" },
        { 113, "DecoderResonSeabat8K" }, { 118, "DecoderPingDSP" }, { 121, "DecoderPicoMB" },
        { 123, "DecoderImagenex" }, { 124, "DecoderEchoLogger" }, { 125, "DecoderTeledyneOdomMB1" },
        { 126, "DecoderEdgeTech" }, { 127, "DecoderInnomarSES" }, { 134, "DecoderHMS" },
        { 135, "DecoderBathySwath" }, { 136, "DecoderTritechSBP" }, { 148, "DecoderKnudsen" } };
    for (const auto &[kind, name] : sonars) {
        // Table position and name are checked before the decoder is built, so a failure shows
        // whether the entry or the factory is wrong.
        EXPECT_STREQ(decoderKinds()[size_t(kind - 101)].className, name);
        const std::unique_ptr<IDecoder> decoder = createDecoder(kind);
        ASSERT_NE(decoder, nullptr) << name;
        EXPECT_EQ(decoder->kind(), kind) << name;
    }
}
