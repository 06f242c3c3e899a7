#include "decode/kongsberg/RawReaderKmAll.h"

#include "KongsbergEMTestDatagrams.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::KongsbergEM::kmAllType;
using Tvl::Decode::KongsbergEM::RawReaderKmAll;
using Tvl::Util::ByteWriter;
using namespace KongsbergEMTestDatagrams;

namespace {

QByteArray attitude(quint16 contents)
{
    return kmAllDatagram("#SKM", 32 + 3 * 132 + 4, [=](ByteWriter &w) {
        w.seek(22);
        w.u8(0);
        w.seek(26);
        w.u16(3);
        w.seek(30);
        w.u16(contents);
        const float rolls[] = { 1.0f, 1.0f, 2.0f };
        for (int i = 0; i < 3; ++i) {
            w.seek(32 + 132 * i + 8);
            w.u32(kmSeconds);
            w.u32(quint32(100000000 * i));
            w.seek(32 + 132 * i + 40);
            w.f32(rolls[i]);
            w.f32(-0.5f);
            w.f32(90.0f);
            w.f32(0.2f);
        }
    });
}

QByteArray kmFile(bool withProfile)
{
    const QByteArray text = "EMXV:EM 2040,TRAI_TX1:X=1;,TRAI_RX1:X=2;,ATTI_1:X=0;Y=0;Z=1;,"
                            "POSI_1:X=3;Y=1;Z=-10;,EMXI:SWLZ=-0.5;,";
    QByteArray file = kmAllDatagram("#IIP", 30 + text.size(), [&](ByteWriter &w) {
        w.seek(26);
        w.write(text);
    });
    if (withProfile)
        file += kmAllDatagram("#SVP", 48 + 20 + 4, [](ByteWriter &w) {
            w.seek(22);
            w.u16(1);
            w.seek(28);
            w.u32(kmSeconds - 60);
            w.f64(60.5);
            w.f64(5.25);
            w.f32(3.0f);
            w.f32(1481.5f);
        });
    file += kmAllDatagram("#SPO", 72, [](ByteWriter &w) {
        w.seek(22);
        w.u16(0);
        w.u16(1);
        w.seek(40);
        w.f64(60.25);
        w.f64(5.5);
    });
    file += attitude(0);
    file += attitude(7);
    file += mrzDatagram();
    file += kmAllDatagram("#MWC", 40, nullptr);
    return file;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name)
{
    return writeTestFile(dir.path(), bytes, name);
}

} // namespace

TEST(RawReaderKmAllTest, ReadsDatagramsAndBuildsTheConfiguration)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, kmFile(true), QStringLiteral("0001-0002-0003-Ship.kmall"));
    auto created = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::KongsbergKmAll, false);
    auto *reader = dynamic_cast<RawReaderKmAll *>(created.get());
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->open(path));
    EXPECT_EQ(reader->installation().model, 2040);
    EXPECT_EQ(reader->installation().secondSerialNumber, 1);
    EXPECT_DOUBLE_EQ(reader->installation().profileLatitude, 60.5);

    std::vector<RawReadResult> results;
    for (;;) {
        RawReadResult result;
        reader->readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        results.push_back(result);
    }
    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(results[0].offset, 0);
    EXPECT_EQ(quint32(results[0].recordType), kmAllType("#IIP"));
    ASSERT_EQ(results[2].items.size(), 1u);
    const auto &pos = dynamic_cast<const Tvl::Data::RawDataPos &>(*results[2].items[0]);
    EXPECT_EQ(pos.getSource().second, 100001);
    EXPECT_DOUBLE_EQ(pos.getLatitude(), 60.25);
    // No content flags: no items; with them the repeated second sample is skipped.
    EXPECT_TRUE(results[3].items.empty());
    ASSERT_EQ(results[4].items.size(), 2u);
    const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*results[4].items[1]);
    EXPECT_EQ(motion.getSource().second, 200001);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), kmSeconds + 0.2);
    EXPECT_EQ(quint32(results[5].recordType), 0x5A524D23u);
    ASSERT_EQ(results[5].items.size(), 1u);
    EXPECT_EQ(
        dynamic_cast<const Tvl::Data::RawDataMbe &>(*results[5].items[0]).pingNumber(), 4321u);
    EXPECT_TRUE(results[6].items.empty());
    EXPECT_EQ(reader->progressPercent(), 100);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, nullptr);
    ASSERT_TRUE(configuration);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Ship"));
    EXPECT_EQ(vehicle.getSystems().size(), 3);
    ASSERT_FALSE(configuration->computationSettings.empty());
    EXPECT_DOUBLE_EQ(configuration->computationSettings.back().height.ManualDraft, 0.5);
    ASSERT_EQ(configuration->svpProfiles.count(), 1);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr limited;
    const std::set<int> seen { 0, 200001 };
    reader->readConfiguration(limited, &seen);
    EXPECT_EQ(limited->vehicles.first().getSystems().size(), 2);
}

TEST(RawReaderKmAllTest, NeedsProfileAndStopsAtACutDatagram)
{
    QTemporaryDir dir;
    RawReaderKmAll reader;
    EXPECT_FALSE(reader.open(writeFile(dir, kmFile(false), QStringLiteral("a.kmall"))));
    QByteArray bytes = kmFile(true);
    bytes.chop(8);
    ASSERT_TRUE(reader.open(writeFile(dir, bytes, QStringLiteral("b.kmall"))));
    int count = 0;
    for (RawReadResult result;; ++count) {
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
    }
    EXPECT_EQ(count, 6);
}
