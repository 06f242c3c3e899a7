#include "decode/xtf/ReaderXTF.h"

#include "KongsbergEMTestDatagrams.h"
#include "XtfTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "util/ByteWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::Xtf::ReaderXTF;
using Tvl::Util::ByteWriter;
using namespace XtfTestPackets;

namespace {

class ReaderXTFTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        return KongsbergEMTestDatagrams::writeTestFile(
            m_dir.path(), bytes, QStringLiteral("t.xtf"));
    }

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configurationOf(const QByteArray &bytes)
    {
        ReaderXTF reader;
        EXPECT_TRUE(reader.open(write(bytes)));
        Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
        reader.readConfiguration(configuration, nullptr);
        return configuration;
    }

    QTemporaryDir m_dir;
};

QStringList systemNames(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    QStringList names;
    for (const auto &system : configuration.vehicles.first().getSystems())
        names << system->getName();
    return names;
}

} // namespace

TEST_F(ReaderXTFTest, DataStartFollowsTheChannelCount)
{
    struct Case
    {
        int channels;
        qint64 start;
    };
    for (const Case &c :
        { Case { 6, 1024 }, Case { 7, 2048 }, Case { 13, 2048 }, Case { 14, 3072 } }) {
        const std::vector<Channel> channels(size_t(c.channels), Channel { 1, 0, "S", 0.0f, 0.0f });
        const QByteArray head = header(channels, 0, quint16(c.channels));
        ReaderXTF reader;
        ASSERT_TRUE(reader.open(write(head + attitude())));
        EXPECT_EQ(reader.dataStart(), c.start) << c.channels;
        RawReadResult result;
        reader.readNext(result);
        EXPECT_EQ(result.status, RawReadResult::StatusRecord) << c.channels;
        EXPECT_EQ(result.offset, c.start);
    }
}

TEST_F(ReaderXTFTest, UndecodedPacketsAreSkippedAndTheFileDateComesFromThePing)
{
    const QByteArray head = header(twoHeads, 3, 1);
    const QByteArray bytes = head + packet(55, 100) + attitude() + packet(1, 40) + ping();
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(bytes + QByteArray(20, 'x'))));
    EXPECT_EQ(reader.fileDate(), QDate(2021, 7, 4));
    EXPECT_FALSE(reader.isLaser());
    std::vector<RawReadResult> results;
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        results.push_back(result);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].offset, head.size() + 100);
    EXPECT_EQ(results[0].length, 64);
    EXPECT_EQ(results[0].recordType, 3);
    const auto motion = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(results[0].items.at(0));
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), 1625356800.0 + 3600.0);
    EXPECT_EQ(results[1].recordType, 28);
    EXPECT_NE(std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(results[1].items.at(0)), nullptr);
    reader.rewind();
    reader.readNext(result);
    EXPECT_EQ(result.offset, results[0].offset);
}

TEST_F(ReaderXTFTest, WithoutADatedPingTheFileDateIsTheFileItself)
{
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(header({}, 0, 0) + attitude() + ping(750.0f, 0))));
    EXPECT_TRUE(reader.fileDate().isValid());
    EXPECT_NE(reader.fileDate(), QDate(2021, 7, 4));
    EXPECT_FALSE(reader.open(m_dir.path() + QStringLiteral("/missing.xtf")));
    EXPECT_FALSE(reader.isOpen());
}

TEST_F(ReaderXTFTest, TwoBathymetryChannelsGiveTwoHeads)
{
    const auto configuration = configurationOf(header(twoHeads, 3, 1) + ping());
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Vessel"));
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : vehicle.getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = found;
    ASSERT_NE(multibeam, nullptr);
    EXPECT_EQ(multibeam->getName(), QStringLiteral("XTF-Multibeam"));
    EXPECT_EQ(multibeam->getModel(), 1002);
    EXPECT_EQ(multibeam->getTransducer(0).getName(), QStringLiteral("Port head"));
    EXPECT_EQ(multibeam->getTransducer(1).getName(), QStringLiteral("Starboard head"));
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), 2);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(0).getTxMounting().pitch, 1.0);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(0).getTxMounting().heading, 90.0);
    const auto *port
        = Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 3.0, -1.0, 2.0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->getName(), QStringLiteral("XTF-MBE1"));
    EXPECT_EQ(multibeam->getTransducer(0).getTxOffsetId(), port->getId());
    EXPECT_EQ(Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 9.0, 0.0, 2.0), nullptr)
        << "third head ignored";
    const QStringList names = systemNames(*configuration);
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Position")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Motion")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Draft")));
    bool hasPosOffset = false;
    for (const auto &offset : vehicle.getOffsets())
        hasPosOffset |= offset.getName() == QStringLiteral("Xtf-Pos");
    EXPECT_FALSE(hasPosOffset) << "antenna at the reference point reuses it";
}

TEST_F(ReaderXTFTest, LaserAndNoBathymetryConfigurations)
{
    const std::vector<Channel> one = { { 3, 4, "Scanner", 0.5f, 1.0f } };
    const auto laser = configurationOf(header(one, 1, 0) + ping(1.5e8f));
    QStringList names = systemNames(*laser);
    EXPECT_TRUE(names.contains(QStringLiteral("Xtf-Laser")));
    EXPECT_FALSE(names.contains(QStringLiteral("XTF-Multibeam")));

    const auto none
        = configurationOf(header({ { 1, 0, "Sonar", 0.0f, 0.0f } }, 0, 1, 2.0f) + ping());
    names = systemNames(*none);
    EXPECT_FALSE(names.contains(QStringLiteral("XTF-Multibeam")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Position")));
    bool hasPosOffset = false;
    for (const auto &offset : none->vehicles.first().getOffsets())
        hasPosOffset |= offset.getName() == QStringLiteral("Xtf-Pos");
    EXPECT_TRUE(hasPosOffset);
}

TEST_F(ReaderXTFTest, BadMagicEndsTheData)
{
    QByteArray bytes = header({}, 0, 0) + attitude() + attitude();
    bytes[1024 + 64] = 0;
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    RawReadResult result;
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusRecord);
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusEnd);
    EXPECT_NE(dynamic_cast<ReaderXTF *>(
                  Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::Xtf, false).get()),
        nullptr);
}
