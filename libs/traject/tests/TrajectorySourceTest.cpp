/*
 * Checks how a file name and import settings lead to an opened trajectory reader.
 * createTrajectoryIO picks the reader from the suffix, readTrajectoryFileInfo gives a summary, and
 * TrajectorySource holds the summary together with the opened reader. Reference time and format
 * settings are passed in at construction, because opening already needs them.
 */
#include "traject/TrajectorySource.h"
#include "data/traject/IO.h"
#include "data/traject/Trajectory.h"
#include "traject/ANPPIO.h"
#include "traject/ASCII_IO.h"
#include "traject/NRCanadaPPP.h"
#include "traject/OxtsIO.h"
#include "traject/PosMVIO.h"
#include "traject/SBETIO.h"
#include "traject/TerraPosNMA.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Tvl::Traject;

TEST(TrajectorySourceTest, ReaderBySuffix)
{
    const struct
    {
        const char *name;
        QString suffix;
    } cases[] = {
        { "a.tvltrj", QStringLiteral("tvltrj") },
        { "a.out", QStringLiteral("out") },
        { "a.ncom", QStringLiteral("ncom") },
        { "a.mcom", QStringLiteral("ncom") },
        { "a.000", QStringLiteral("000") },
        { "a.anpp", QStringLiteral("anpp") },
        { "a.nma", QStringLiteral("nma") },
        { "a.pos", QStringLiteral("pos") },
        { "a.xyz", QStringLiteral("txt") },
    };
    // The name alone decides, as none of these files exists. The mcom name shares the ncom reader,
    // and xyz, which no other reader claims, goes to the text reader.
    for (const auto &c : cases)
        EXPECT_EQ(createTrajectoryIO(QString::fromLatin1(c.name))->fileSuffix(), c.suffix)
            << c.name;
    // The temporary returned by createTrajectoryIO lives until the end of the statement, so the
    // cast pointer is tested at once and not kept.
    EXPECT_TRUE(dynamic_cast<PosMVIO *>(createTrajectoryIO(QStringLiteral("a.000")).get()));
    EXPECT_TRUE(dynamic_cast<ASCII_IO *>(createTrajectoryIO(QStringLiteral("a.xyz")).get()));
    EXPECT_TRUE(dynamic_cast<OxtsIO *>(createTrajectoryIO(QStringLiteral("a.mcom")).get()));
}

TEST(TrajectorySourceTest, SummaryOfAnSbetWithItsReferenceTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.out");
    {
        // 136 zero bytes make one SBET record with time 0. The inner scope closes the file before
        // it is read.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(136, '\0'));
    }
    // 2021-06-09 12:00 UTC: its GPS week began on 2021-06-06.
    const FileInfo info = readTrajectoryFileInfo(path, 1623240000.0, {});
    EXPECT_TRUE(info.valid);
    EXPECT_DOUBLE_EQ(info.referenceTime, 1622937600.0);

    // The constructor opens the file, so the reader and the summary are ready without a further
    // call.
    TrajectorySource source(path, true, 1623240000.0, 0.0, {});
    ASSERT_TRUE(source.io);
    EXPECT_TRUE(source.io->isOpen());
    EXPECT_TRUE(source.valid);

    // A file that does not exist gives an invalid summary.
    const FileInfo missing = readTrajectoryFileInfo(dir.filePath("none.out"), 0.0, {});
    EXPECT_FALSE(missing.valid);
}

TEST(TrajectorySourceTest, ImportSettingsReachTheAsciiReader)
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Separator = QStringLiteral(";");
    Tvl::Decode::Fmt::FieldDef time;
    time.FieldType = 0;
    time.DataType = 15;
    // This format reads seconds since 1970, so 1623240000.000 becomes the start time unchanged.
    time.FormatString = QStringLiteral("U");
    Tvl::Decode::Fmt::FieldDef x;
    x.FieldType = 13;
    x.DataType = 6;
    Tvl::Decode::Fmt::FieldDef y = x;
    y.FieldType = 14;
    format.fields = { time, x, y };

    QTemporaryDir dir;
    const QString path = dir.filePath("track.csv");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("1623240000.000;534325.17;5761156.24\n1623240010.000;534330.00;5761160.00\n");
    }
    // The format travels as a settings map. If it did not reach the reader, nothing would tell it
    // to split at semicolons or which column holds the time.
    TrajectorySource source(path, true, 0.0, 0.0, format.toSettingsMap(QString()));
    ASSERT_TRUE(source.valid);
    // The x field has no FieldOption set, so the coordinates count as projected and
    // coordinateState is 1.
    EXPECT_FALSE(source.geographic);
    EXPECT_DOUBLE_EQ(source.startTime, 1623240000.0);
    EXPECT_DOUBLE_EQ(source.endTime, 1623240010.0);
    Trajectory t;
    ASSERT_TRUE(source.io->read(t, 0.0, 0.0));
    EXPECT_EQ(t.coordinateState, 1);
    ASSERT_EQ(t.positions.size(), 2u);
    EXPECT_DOUBLE_EQ(t.positions[1].x, 534330.0);
}
