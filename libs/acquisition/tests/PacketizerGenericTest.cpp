#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerGeneric.h"
#include "decode/formats/FormatDef.h"

#include <gtest/gtest.h>

using Tvl::Decode::PacketizerGeneric;
using Tvl::Decode::Fmt::FormatDef;
using namespace PacketTestBytes;

namespace {

FormatDef format(const QString &terminator, const QStringList &headers)
{
    FormatDef f;
    f.Terminator = terminator;
    f.headerLines = headers;
    return f;
}

std::vector<std::string> cut(PacketizerGeneric &packetizer, const std::string &read)
{
    std::vector<std::string> got;
    for (const auto &p : packetizer.packetize(bytes(read), 0.0, 0.0))
        got.push_back(text(p->bytes));
    return got;
}

} // namespace

TEST(PacketizerGenericTest, TheTerminatorAloneFramesWhenThereIsOne)
{
    const FormatDef f = format(QStringLiteral("\r\n"), { QStringLiteral("$TVL") });
    PacketizerGeneric packetizer(&f);
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 8);
    EXPECT_EQ(text(packetizer.framing().endMarker), "\r\n");
    EXPECT_TRUE(packetizer.framing().startMarker.empty());
    EXPECT_EQ(packetizer.framing().maxLength, 2048);
    EXPECT_EQ(cut(packetizer, "1,2\r\n$TVL,3"), (std::vector<std::string> { "1,2\r\n" }));
    EXPECT_EQ(cut(packetizer, ",4\r\n"), (std::vector<std::string> { "$TVL,3,4\r\n" }));
}

TEST(PacketizerGenericTest, HeaderLinesJoinIntoTheStartMarkerWithoutATerminator)
{
    const FormatDef f = format(QString(), { QStringLiteral("$AB"), QStringLiteral("C") });
    PacketizerGeneric packetizer(&f);
    packetizer.init(1, 0.0);
    EXPECT_EQ(text(packetizer.framing().startMarker), "$ABC");
    EXPECT_TRUE(packetizer.framing().endMarker.empty());
    EXPECT_EQ(cut(packetizer, "x$ABC1 2 $ABC3"), (std::vector<std::string> { "$ABC1 2 " }));
    EXPECT_TRUE(PacketizerGeneric::framesRecords(f));
}

TEST(PacketizerGenericTest, WithoutTerminatorOrHeaderNothingFrames)
{
    const FormatDef f = format(QString(), {});
    PacketizerGeneric packetizer(&f);
    packetizer.init(1, 0.0);
    EXPECT_TRUE(packetizer.framing().startMarker.empty());
    EXPECT_TRUE(packetizer.framing().endMarker.empty());
    EXPECT_TRUE(cut(packetizer, "1,2\r\n3,4\r\n").empty());
    EXPECT_FALSE(PacketizerGeneric::framesRecords(f));
    EXPECT_FALSE(PacketizerGeneric::framesRecords(format(QString(), { QString() })));
    EXPECT_TRUE(PacketizerGeneric::framesRecords(format(QStringLiteral("\n"), {})));
}

TEST(PacketizerGenericTest, ACloneKeepsFramingAndBufferedBytes)
{
    const FormatDef f = format(QStringLiteral("\r\n"), {});
    PacketizerGeneric packetizer(&f);
    packetizer.init(1, 0.0);
    cut(packetizer, "ab");
    auto copy = packetizer.clone();
    const auto packets = copy->packetize(bytes("c\r\n"), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(text(packets[0]->bytes), "abc\r\n");
    // Latin-1 terminators are one byte per character.
    const FormatDef latin = format(QString(QChar(0xE9)), {});
    EXPECT_EQ(PacketizerGeneric(&latin).framing().endMarker, (Tvl::IO::ByteVector { 0xE9 }));
}
