#include "modules/dredging/DredgingReplayer.h"
#include "shared/IDredgingPointConsumer.h"

#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"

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

} // namespace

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
