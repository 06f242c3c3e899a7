#include "modules/dredging/DredgingReplayer.h"
#include "shared/IDredgingPointConsumer.h"

#include "DredgeTestConfig.h"

#include "data/ObservationTypes.h"
#include "decode/decoders/ManualInputSentence.h"
#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlVehiclePosConversion.h"
#include "surveyconfig/Device.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Dredge::DredgingReplayer;
using Tvl::Dredge::IDredgingPointConsumer;
using Tvl::Dredge::TimedObservation;

namespace {

class CountingConsumer : public IDredgingPointConsumer
{
public:
    void addDredgePoints(int, double, const Tvl::Math::PolyLine3D &, const Tvl::Math::Point3D &,
        int) override
    {
        ++updates;
    }
    double gridCellSize() override
    {
        ++cellSizeAsked;
        return 1.0;
    }
    int updates = 0;
    int cellSizeAsked = 0;
};

class ModeRecorder : public IDredgingPointConsumer
{
public:
    void addDredgePoints(int, double time, const Tvl::Math::PolyLine3D &,
        const Tvl::Math::Point3D &, int mode) override
    {
        updates.emplace_back(time, mode);
    }
    double gridCellSize() override { return 1.0; }
    std::vector<std::pair<double, int>> updates;
};

// A file of the own format with only its header.
void writeHeaderOnly(const QString &path, double firstTime)
{
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path, true));
    Tvl::Decode::TvlFileHeader header;
    header.formatVersion = 1;
    header.firstTime = firstTime;
    writer.writeHeader(header);
    writer.close();
}

void writeHeader(Tvl::Decode::FileWriterTvl &writer, double firstTime)
{
    Tvl::Decode::TvlFileHeader header;
    header.formatVersion = 1;
    header.firstTime = firstTime;
    writer.writeHeader(header);
}

} // namespace

// The dredging computer (device 9) feeds the tool's auxiliary system; its backfill switch,
// recorded between the two positions, turns the second update into backfill.
TEST(DredgingReplayer, RecordedObservationsOfTheDredgingComputerReachTheTools)
{
    using namespace DredgeTestConfig;
    constexpr double t0 = 1700000001.0;
    Tvl::SurveyConfig::DredgeSettings settings = digging();
    settings.BackFillObservationID = backfillObs;
    Tvl::SurveyConfig::SurveyConfiguration config = configuration({ settings });
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(9);
    device.setName("Dredging computer");
    config.devices.insertOrReplace(device);
    config.getSystem(auxId)->setDeviceId(9);
    // The computer sends the backfill switch on slot 0.
    config.getObservation(statusObs)->setSlotId(7);
    config.getObservation(backfillObs)->setSlotId(0);
    QByteArray xml;
    ASSERT_TRUE(config.saveToByteArray(xml));

    QTemporaryDir dir;
    {
        Tvl::Decode::FileWriterTvl raw;
        ASSERT_TRUE(raw.openFile(dir.filePath("cut.tvlraw"), true));
        raw.writeDataRecord(-1, 0, t0 - 1.0, Tvl::Decode::compressConfigurationBlock(xml));
        const QString sentence = Tvl::Decode::writeManualInputSentence(
            t0 + 0.5, true, true, { { { 0, Tvl::SurveyConfig::ObsGeneric1 }, 1.0 } });
        raw.writeRawPacket(9, 10301, 122, t0 + 0.5, 1.5, sentence.toLatin1());
        writeHeader(raw, t0 - 1.0);
    }
    {
        Tvl::Decode::FileWriterTvl result;
        ASSERT_TRUE(result.openFile(dir.filePath("cut.tvlres"), false));
        result.writeVehiclePosResult(Tvl::Decode::vehiclePosRecordOf(position(t0, 10, 20, 0)));
        result.writeVehiclePosResult(
            Tvl::Decode::vehiclePosRecordOf(position(t0 + 1.0, 10, 21, 0)));
        writeHeader(result, t0);
    }
    ModeRecorder consumer;
    DredgingReplayer replayer(&consumer);
    EXPECT_TRUE(replayer.replayFiles({ dir.filePath("cut.tvlres") }, nullptr));
    EXPECT_TRUE(replayer.errors().isEmpty()) << replayer.errors().join('\n').toStdString();
    using Update = std::pair<double, int>;
    EXPECT_EQ(consumer.updates,
        std::vector<Update>({ { t0, IDredgingPointConsumer::ModeDigging },
            { t0 + 1.0, IDredgingPointConsumer::ModeBackfill } }));
}

TEST(DredgingReplayer, UnsortableHeadersStopTheReplay)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("a.tvlres");
    writeHeaderOnly(good, 1700000000.0);
    const QString bad = dir.filePath("b.tvlres");
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a file of ours");
    }
    CountingConsumer consumer;
    DredgingReplayer replayer(&consumer);
    EXPECT_FALSE(replayer.replayFiles({ good, bad }, nullptr));
    EXPECT_EQ(replayer.errors(),
        QStringList({ "Sorting the files went wrong, check tvl res files" }));
    EXPECT_EQ(consumer.cellSizeAsked, 0);
}

TEST(DredgingReplayer, AMissingRawFileIsNamedAndNothingIsReplayed)
{
    QTemporaryDir dir;
    const QString result = dir.filePath("Line 4.tvlres");
    writeHeaderOnly(result, 1700000000.0);
    CountingConsumer consumer;
    DredgingReplayer replayer(&consumer);
    EXPECT_FALSE(replayer.replayFiles({ result }, nullptr));
    EXPECT_EQ(replayer.errors(),
        QStringList({ "Raw File is not found (expected in the same folder as tvlres): Line 4.tvlraw" }));
    EXPECT_EQ(consumer.cellSizeAsked, 0);
}

TEST(DredgingReplayer, ARawFileWithoutConfigurationIsReportedAndTheRestGoesOn)
{
    QTemporaryDir dir;
    writeHeaderOnly(dir.filePath("first.tvlres"), 1700000100.0);
    writeHeaderOnly(dir.filePath("first.tvlraw"), 1700000100.0);
    CountingConsumer consumer;
    DredgingReplayer replayer(&consumer);
    EXPECT_FALSE(replayer.replayFiles({ dir.filePath("first.tvlres") }, nullptr));
    EXPECT_EQ(replayer.errors(), QStringList({ "Failed to read config from:first.tvlraw" }));
}

TEST(DredgingReplayer, EachObservationIsAppliedOnceBeforeTheNextPosition)
{
    CountingConsumer consumer;
    DredgingReplayer replayer(&consumer);
    replayer.setObservations({ { 7, 10.0, 1.0, false }, { 7, 20.0, 2.0, false },
        { 8, 20.0, 5.0, false }, { 7, 35.0, 3.0, false } });
    ASSERT_TRUE(replayer.takeDueObservations(15.0));
    ASSERT_EQ(replayer.dueValues().size(), 1u);
    EXPECT_DOUBLE_EQ(replayer.dueValues()[0].value, 1.0);
    EXPECT_FALSE(replayer.takeDueObservations(12.0)); // time went back
    EXPECT_FALSE(replayer.takeDueObservations(20.0)); // not before 20 yet
    ASSERT_TRUE(replayer.takeDueObservations(30.0));
    ASSERT_EQ(replayer.dueValues().size(), 2u);
    EXPECT_EQ(replayer.dueValues()[1].observationId, 8);
    // 35 s lies after the last position of the file: never applied.
    EXPECT_FALSE(replayer.takeDueObservations(30.0));
    EXPECT_TRUE(replayer.dueValues().empty());
}
