#include "decode/decoders/DecoderGeneric.h"

#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "decode/formats/FormatDefCollection.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace Tvl::SurveyConfig;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1622505600.0 + 3600.0; // 2021-06-01 01:00 UTC

FieldDef field(qint32 obsType, qint32 dataType, const QString &format = QString())
{
    FieldDef def;
    def.FieldType = obsType;
    def.DataType = dataType;
    def.FormatString = format;
    return def;
}

FormatDef draftTide()
{
    FormatDef format;
    format.headerLines = QStringList { QStringLiteral("$DRT") };
    format.Separator = QStringLiteral(",");
    format.fields = { field(ObsDraft, 6), field(ObsTide, 6) };
    return format;
}

DecodeResult decodeWith(const FormatDef &format, const QByteArray &line)
{
    DecoderGeneric decoder;
    decoder.setFormat(format);
    return decodeLine(decoder, line, timeTag, 6);
}

std::shared_ptr<RawDataAux> onlyAux(const DecodeResult &result)
{
    EXPECT_EQ(result.items.size(), 1U);
    return result.items.empty() ? nullptr : std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
}

} // namespace

TEST(DecoderGenericTest, HeaderAndTwoNumbersGiveDraftAndTide)
{
    const auto result = decodeWith(draftTide(), "$DRT,1.25,0.40\r\n");
    EXPECT_EQ(result.messageId, 10031);
    EXPECT_EQ(result.decoderKind, 108);
    EXPECT_EQ(result.status, 0);
    const auto aux = onlyAux(result);
    ASSERT_TRUE(aux);
    ASSERT_EQ(aux->values().size(), 2U);
    EXPECT_EQ(aux->values()[0].itemType, ObsDraft);
    EXPECT_EQ(aux->values()[0].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 1.25);
    EXPECT_EQ(aux->values()[1].itemType, ObsTide);
    EXPECT_EQ(aux->values()[1].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux->values()[1].value.toDouble(), 0.40);
    EXPECT_EQ(aux->getSource().first, 6);
    EXPECT_EQ(aux->getSource().second, 0);
    EXPECT_DOUBLE_EQ(aux->getTimeTag(), timeTag);
}

TEST(DecoderGenericTest, MissingLastNumberStillGivesDraft)
{
    const auto aux = onlyAux(decodeWith(draftTide(), "$DRT,1.25"));
    ASSERT_TRUE(aux);
    ASSERT_EQ(aux->values().size(), 1U);
    EXPECT_EQ(aux->values()[0].itemType, ObsDraft);
}

TEST(DecoderGenericTest, LinesThatDoNotFitGiveNothingWithKindZero)
{
    for (const QByteArray &line : { QByteArray("$XYZ,1.25,0.40"), QByteArray("$DRT"),
             QByteArray(""), QByteArray("$DRT,abc,def") }) {
        const auto result = decodeWith(draftTide(), line);
        EXPECT_EQ(result.status, 1) << line.constData();
        EXPECT_TRUE(result.items.empty()) << line.constData();
    }
    EXPECT_EQ(decodeWith(draftTide(), "$XYZ,1,2").decoderKind, 0);
    EXPECT_EQ(decodeWith(FormatDef(), "$DRT,1,2").status, 1);
}

TEST(DecoderGenericTest, HeaderHoldingTheSeparatorDropsTheFollowingField)
{
    FormatDef format = draftTide();
    format.headerLines = QStringList { QStringLiteral("$DRT,A") };
    const auto aux = onlyAux(decodeWith(format, "$DRT,A,2.5,0.5"));
    ASSERT_TRUE(aux);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(aux->values()[1].value.toDouble(), 0.5);
}

TEST(DecoderGenericTest, SlotFromField)
{
    const std::pair<const char *, qint32> cases[]
        = { { "3A", 3 }, { "A", 65 }, { "AB", 725 }, { "x1y2", 12 }, { "", 0 } };
    for (const auto &[text, slot] : cases)
        EXPECT_EQ(DecoderGeneric::slotFromField(QString::fromLatin1(text)), slot) << text;
    // Latin-1 codes above 127 count as signed bytes: 0xE9 is -23.
    EXPECT_EQ(DecoderGeneric::slotFromField(QString(QChar(0xE9))), -23);
    // Eleven codes sum beyond qint32 (65 * 11111111111 and -23 * 11111111111): 0.
    EXPECT_EQ(DecoderGeneric::slotFromField(QString(11, QLatin1Char('A'))), 0);
    EXPECT_EQ(DecoderGeneric::slotFromField(QString(11, QChar(0xE9))), 0);
}

TEST(DecoderGenericTest, ScaledIntegerBeyond64BitsIsLeftOutLikeText)
{
    const struct
    {
        const char *line;
        double scale;
    } cases[] = {
        { "$DRT,abc,0.4", 1.0 },
        { "$DRT,125,0.4", 1e300 },
        { "$DRT,125,0.4", -1e300 },
        { "$DRT,125,0.4", std::numeric_limits<double>::quiet_NaN() },
    };
    for (const auto &c : cases) {
        FormatDef format = draftTide();
        format.fields[0].DataType = 2;
        format.fields[0].ScaleFactor = c.scale;
        const auto aux = onlyAux(decodeWith(format, c.line));
        ASSERT_TRUE(aux) << c.line;
        ASSERT_EQ(aux->values().size(), 1U) << c.scale;
        EXPECT_EQ(aux->values()[0].itemType, ObsTide) << c.scale;
        EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 0.4) << c.scale;
    }
}

TEST(DecoderGenericTest, PositionModeThatIsNoIntIsZero)
{
    FormatDef format;
    format.headerLines = QStringList { QStringLiteral("$POS") };
    format.Separator = QStringLiteral(",");
    format.fields = { field(ObsPositionX, 6), field(ObsPositionY, 6), field(ObsPositionMode, 6) };
    const std::pair<const char *, qint32> cases[]
        = { { "$POS,1,2,4.5", 4 }, { "$POS,1,2,x", 0 }, { "$POS,1,2,inf", 0 },
              { "$POS,1,2,-inf", 0 }, { "$POS,1,2,nan", 0 }, { "$POS,1,2,3e9", 0 } };
    for (const auto &[line, mode] : cases) {
        const auto result = decodeWith(format, line);
        ASSERT_EQ(result.items.size(), 1U) << line;
        const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
        ASSERT_TRUE(pos) << line;
        EXPECT_EQ(pos->getPositionMode(), mode) << line;
    }
}

TEST(DecoderGenericTest, SlotFieldIndexPicksTheSlot)
{
    FormatDef format = draftTide();
    format.fields.append(field(ObsGeneric1, 10));
    format.SlotFieldIndex = 3;
    for (const auto &[line, slot] : { std::pair<QByteArray, qint32> { "$DRT,1,2,3A", 3 },
             { "$DRT,1,2,A", 65 }, { "$DRT,1,2,AB", 725 } }) {
        const auto aux = onlyAux(decodeWith(format, line));
        ASSERT_TRUE(aux);
        EXPECT_EQ(aux->getSource().second, slot) << line.constData();
    }
}

TEST(DecoderGenericTest, TwoDepthFieldsGiveSoundingsInSlotsOneAndTwo)
{
    FormatDef format;
    format.Separator = QStringLiteral(";");
    format.fields = { field(ObsSbeDepth, 6), field(ObsSbeDepth, 6), field(ObsSbeUsedDraft, 6) };
    const auto result = decodeWith(format, "12.5;13.75;0.5");
    ASSERT_EQ(result.items.size(), 2U);
    for (int j = 0; j < 2; ++j) {
        const auto sounding = std::dynamic_pointer_cast<RawDataSbe>(result.items[size_t(j)]);
        ASSERT_TRUE(sounding);
        EXPECT_EQ(sounding->getSource().second, j + 1);
    }
    const auto first = std::dynamic_pointer_cast<RawDataSbe>(result.items[0]);
    const auto second = std::dynamic_pointer_cast<RawDataSbe>(result.items[1]);
    EXPECT_DOUBLE_EQ(first->getDepth(), 12.5);
    EXPECT_DOUBLE_EQ(second->getDepth(), 13.75);
    EXPECT_DOUBLE_EQ(first->getDraft(), 0.5);
    EXPECT_DOUBLE_EQ(second->getDraft(), 0.0);
}

TEST(DecoderGenericTest, TimeAloneTakesTheDateOfTheTimeTag)
{
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { field(ObsTide, 6), field(0, 15, QStringLiteral("hh:mm:ss")) };
    const auto aux = onlyAux(decodeWith(format, "0.8,08:15:30"));
    ASSERT_TRUE(aux);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 1622535330.0); // 2021-06-01 08:15:30 UTC
}

TEST(DecoderGenericTest, DateAndTimeGiveTheDecodedTime)
{
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.fields = { field(0, 14, QStringLiteral("yyyy-MM-dd")),
        field(0, 15, QStringLiteral("hh:mm:ss")), field(ObsTide, 6) };
    const auto aux = onlyAux(decodeWith(format, "2023-06-05,12:30:15,0.8"));
    ASSERT_TRUE(aux);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 1685968215.0);
}

TEST(DecoderGenericTest, ChecksumScaleOffsetAndSecondSeparator)
{
    FormatDef format;
    format.Separator = QStringLiteral(",");
    format.Separator2Used = true;
    format.Separator2 = QStringLiteral("|");
    format.CheckSumType = 1;
    FieldDef scaled = field(ObsDraft, 2);
    scaled.ScaleFactor = 0.01;
    scaled.CmO = 0.5;
    format.fields = { scaled, field(ObsTide, 6) };
    const auto aux = onlyAux(decodeWith(format, "125|0.4*3F"));
    ASSERT_TRUE(aux);
    ASSERT_EQ(aux->values().size(), 2U);
    // round(125 * 0.01 + 0.5) = 2, an integer.
    EXPECT_EQ(aux->values()[0].value.toLongLong(), 2);
    EXPECT_DOUBLE_EQ(aux->values()[1].value.toDouble(), 0.4);
}

TEST(DecoderGenericTest, FixedColumnsAndPosition)
{
    FormatDef format;
    format.SplitMode = 1;
    format.fields
        = { FieldDef(QString(), QString(), 0, 0, 10), FieldDef(QString(), QString(), 0, 10, 10) };
    format.fields[0].FieldType = ObsPositionX;
    format.fields[0].DataType = 6;
    format.fields[1].FieldType = ObsPositionY;
    format.fields[1].DataType = 6;
    EXPECT_EQ(DecoderGeneric::splitFixedColumns(QStringLiteral(" 1.5      "), format),
        QStringList { QStringLiteral("1.5") });
    const auto result = decodeWith(format, "  500000.5 5800000.2\r\n");
    ASSERT_EQ(result.items.size(), 1U);
    const auto pos = std::dynamic_pointer_cast<RawDataPos>(result.items[0]);
    ASSERT_TRUE(pos);
    EXPECT_DOUBLE_EQ(pos->getX(), 500000.5);
    EXPECT_DOUBLE_EQ(pos->getY(), 5800000.2);
    EXPECT_EQ(pos->findValue(ObsPositionX)->unitCode, 50);
}

TEST(DecoderGenericTest, ConfigureTakesFormatOneBeforeKeysSortingFirst)
{
    Fmt::FormatDefCollection formats;
    formats.push_back(draftTide());
    QString xml;
    ASSERT_TRUE(formats.toXml(xml));
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.detailedSettings = { { QStringLiteral("AAA"), QStringLiteral("not a format") },
        { QStringLiteral("Format1"), xml } };
    DecoderGeneric decoder;
    decoder.configure(settings, {});
    EXPECT_EQ(decoder.format().fields.size(), 2);
    EXPECT_EQ(decodeLine(decoder, "$DRT,1.25,0.40", timeTag).items.size(), 1U);

    settings.detailedSettings = { { QStringLiteral("Other"), xml } };
    decoder.configure(settings, {});
    EXPECT_EQ(decoder.format().fields.size(), 2);
    settings.detailedSettings = { { QStringLiteral("Format1"), QStringLiteral("<broken") } };
    decoder.configure(settings, {});
    EXPECT_TRUE(decoder.format().fields.isEmpty());
}
