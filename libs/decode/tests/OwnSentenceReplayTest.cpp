#include "RawFileBuilder.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/ManualInputSentence.h"
#include "decode/files/RawReadResult.h"
#include "decode/formats/FormatDefCollection.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Tvl::Data;
using namespace Tvl::SurveyConfig;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

// 2023-06-05 12:30:15 UTC.
constexpr double recorded = 1685968215.0;
constexpr int navDevice = 3;
constexpr int manualDevice = 4;
constexpr int asciiDevice = 5;

// The generic ASCII device's format: "$DRT", then Draft and Tide.
QString draftTideFormat()
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QStringLiteral("Draft and tide");
    format.headerLines = QStringList { QStringLiteral("$DRT") };
    format.Separator = QStringLiteral(",");
    for (const qint32 type : { ObsDraft, ObsTide }) {
        Tvl::Decode::Fmt::FieldDef field;
        field.FieldType = type;
        field.DataType = 6;
        format.fields.append(field);
    }
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(format);
    QString xml;
    EXPECT_TRUE(formats.toXml(xml));
    return xml;
}

SurveyConfiguration configuration()
{
    SurveyConfiguration doc = RawFileBuilder::configurationWithDevices({ navDevice, manualDevice });
    Devices::Device ascii;
    ascii.setId(asciiDevice);
    ascii.setName(QStringLiteral("Draft gauge"));
    ascii.setDllName(QStringLiteral("OrvixDrv_GenericASCII.dll"));
    Devices::sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.detailedSettings.insert(QStringLiteral("Format1"), draftTideFormat());
    ascii.setDriverSettings(settings);
    doc.devices.insertOrReplace(ascii);
    return doc;
}

} // namespace

// A recording of the suite's own navigation and manual-input sentences and a user-defined
// ASCII record, each packet with its decoder's kind, gives their items again when replayed.
TEST(OwnSentenceReplayTest, NavigationManualInputAndUserFormatDecodeAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("own.tvlraw"));
    const QByteArray pos = "$TVLPOS,2,4,2023-06-05,12:30:15.5,500000.25,5800000.75,12.5,x,"
                           "1.5,-2.5,270.25,x,0.35,a,b\r\n";
    const QByteArray manual
        = Tvl::Decode::writeManualInputSentence(recorded, true, true, { { { 1, ObsDraft }, 2.35 } }).toLatin1();
    const QByteArray drt = "$DRT,1.25,0.40\r\n";
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(RawFileBuilder::start(writer, path, 0));
        writer.writeDataRecord(-1, 0, recorded, RawFileBuilder::configurationBlock(configuration()));
        writer.writeRawPacket(navDevice, 10002, 102, recorded, 10.0, pos);
        writer.writeRawPacket(manualDevice, 10301, 122, recorded + 1.0, 11.0, manual);
        writer.writeRawPacket(asciiDevice, 10031, 108, recorded + 2.0, 12.0, drt);
        writer.close();
    }

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path));
    std::map<int, std::vector<IData_Ptr>> byDevice;
    for (int guard = 0; guard < 100; ++guard) {
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        if (!result.items.empty())
            byDevice[reader.currentRecord().deviceId] = result.items;
    }

    const auto &nav = byDevice[navDevice];
    ASSERT_EQ(nav.size(), 2U);
    const auto position = std::dynamic_pointer_cast<RawDataPos>(nav[0]);
    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(nav[1]);
    ASSERT_TRUE(position && motion);
    EXPECT_EQ(position->getSource().first, navDevice);
    EXPECT_DOUBLE_EQ(position->getX(), 500000.25);
    EXPECT_DOUBLE_EQ(position->getY(), 5800000.75);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 270.25);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), recorded + 0.5);

    const auto &fromManual = byDevice[manualDevice];
    ASSERT_EQ(fromManual.size(), 1U);
    const auto draft = std::dynamic_pointer_cast<RawDataAux>(fromManual[0]);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->getSource(), std::make_pair(manualDevice, 1));
    ASSERT_EQ(draft->values().size(), 1U);
    EXPECT_EQ(draft->values()[0].itemType, ObsDraft);
    EXPECT_DOUBLE_EQ(draft->values()[0].value.toDouble(), 2.35);

    const auto &fromAscii = byDevice[asciiDevice];
    ASSERT_EQ(fromAscii.size(), 1U);
    const auto drtValues = std::dynamic_pointer_cast<RawDataAux>(fromAscii[0]);
    ASSERT_TRUE(drtValues);
    EXPECT_EQ(drtValues->getSource().first, asciiDevice);
    ASSERT_EQ(drtValues->values().size(), 2U);
    EXPECT_EQ(drtValues->values()[0].itemType, ObsDraft);
    EXPECT_DOUBLE_EQ(drtValues->values()[0].value.toDouble(), 1.25);
    EXPECT_EQ(drtValues->values()[1].itemType, ObsTide);
    EXPECT_DOUBLE_EQ(drtValues->values()[1].value.toDouble(), 0.40);
    EXPECT_EQ(drtValues->values()[1].unitCode, 100);
}
