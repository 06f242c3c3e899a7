/*
 * Checks whether the soundings of raw files fall inside the time span of a trajectory, and how the
 * settings handed to an editor are stored. OverlapChecker::check returns a result code and fills a
 * report: a header for the trajectory, then a line per raw file that has soundings, then possibly
 * a line on a file that changed while it was read. The EditorStartup tests stand apart from this
 * and pass an ini file between QSettings and the class.
 */
#include "FlatSeabedSurvey.h"

#include "traject/EditorStartup.h"
#include "traject/OverlapChecker.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "util/ProgressDummy.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

// An SBET file: per record 17 little-endian doubles, the time of week first.
QString writeSbet(const QString &path, double firstSecondOfWeek, double lastSecondOfWeek)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const int records = 11;
    for (int i = 0; i < records; ++i) {
        // Dividing by records - 1 puts the last record exactly at the end time: from 0 to 100 s
        // the eleven records stand 10 s apart. The product is already a double, so the division
        // keeps its fraction.
        const double t = firstSecondOfWeek + (lastSecondOfWeek - firstSecondOfWeek) * i / (records - 1);
        // Latitude and longitude are in radians, about 52 and 3.5 degrees. The initialiser names
        // four values and the language sets the other thirteen to zero.
        const double values[17] = { t, 0.9075712, 0.0610865, 0.0 };
        for (double v : values)
            out << v;
    }
    return path;
}

} // namespace

TEST(OverlapCheckerTest, CoverageAllowsLessThanASecondAtEachEnd)
{
    const double start = 1000.0;
    const double end = 2000.0;
    struct Case
    {
        double first;
        double last;
        bool covered;
    };
    // The two ends differ at the limit: a start exactly 1 s early still counts as covered, an end
    // exactly 1 s late does not.
    const Case cases[] = {
        { start - 0.5, 1500.0, true },
        { start - 1.0, 1500.0, true },
        { start - 1.001, 1500.0, false },
        { 1500.0, end + 1.0, false },
        { 1500.0, end + 0.999, true },
        { start, end, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(OverlapChecker::isCovered(c.first, c.last, start, end), c.covered)
            << c.first << " " << c.last;
}

// Neither path exists, yet the result is 0, while a missing trajectory gives 2 once there are raw
// files. The raw file list must therefore be looked at first, and a null pointer counts as an
// empty list.
TEST(OverlapCheckerTest, NoRawFilesIsOkWithoutReport)
{
    Tvl::Util::ProgressDummy progress;
    OverlapChecker none(nullptr, QStringLiteral("/missing.xml"));
    EXPECT_EQ(none.check(QStringLiteral("/missing.out"), 0.0, {}, progress), 0);
    const QStringList empty;
    OverlapChecker emptyList(&empty, QStringLiteral("/missing.xml"));
    EXPECT_EQ(emptyList.check(QStringLiteral("/missing.out"), 0.0, {}, progress), 0);
    EXPECT_TRUE(emptyList.report().isEmpty());
}

TEST(OverlapCheckerTest, UnreadableTrajectoryOrConfiguration)
{
    QTemporaryDir dir;
    Tvl::Util::ProgressDummy progress;
    // The checker is given a pointer to this list, so the list is declared before it and outlives
    // the check() calls.
    const QStringList raw { TVL_TEST_DATA_DIR "/session0.tvlraw" };
    OverlapChecker noTrajectory(&raw, TVL_TEST_DATA_DIR "/full_config.xml");
    EXPECT_EQ(noTrajectory.check(dir.filePath("none.out"), 0.0, {}, progress), 2);
    EXPECT_TRUE(noTrajectory.report().isEmpty());

    const QString sbet = writeSbet(dir.filePath("t.out"), 0.0, 100.0);
    OverlapChecker noConfiguration(&raw, dir.filePath("missing.xml"));
    // The trajectory is readable here, so code 1 stands for the configuration alone; code 2 above
    // was the trajectory. In both cases the report stays empty, without even the header.
    EXPECT_EQ(noConfiguration.check(sbet, 1.6e9, {}, progress), 1);
    EXPECT_TRUE(noConfiguration.report().isEmpty());
}

TEST(OverlapCheckerTest, RawFileWithoutSoundingsGivesOnlyTheHeader)
{
    QTemporaryDir dir;
    const QStringList files { TVL_TEST_DATA_DIR "/session0.tvlraw" };
    Tvl::Util::ProgressDummy progress;
    // 2021-06-06 00:00 UTC starts the GPS week of the trajectory.
    const double week = 1622937600.0;
    // SBET records hold only seconds of the week, which is why check() takes the start of the week
    // as a separate argument. These times lie one to two hours into it.
    const QString sbet = writeSbet(dir.filePath("around.out"), 3600.0, 7200.0);
    OverlapChecker checker(&files, TVL_TEST_DATA_DIR "/full_config.xml");
    EXPECT_EQ(checker.check(sbet, week, {}, progress), 0);
    ASSERT_EQ(checker.report().size(), 1);
    EXPECT_TRUE(checker.report()[0].startsWith("Trajectory: around.out Start:"));
    // Each of the eleven records counts twice, once as a position and once as a motion.
    EXPECT_TRUE(checker.report()[0].endsWith(" Position records:11 Motion records:11"));
}

TEST(OverlapCheckerTest, RawFilesInsideAndOutsideTheTrajectory)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("line1.tvlraw");
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 5, 3, 36.0, 18.0));
    const QString config = dir.filePath("survey.xml");
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QStringList files { raw };
    const double start = FlatSeabedSurvey::startTime;
    struct Case
    {
        double first;
        double last;
        int result;
        const char *verdict;
    };
    // The file's soundings span start + 1.05 s to start + 1.45 s.
    const Case cases[] = {
        // Starting 0.5 s before the trajectory.
        { start + 1.55, start + 10.55, 0, " OK" },
        // Starting 1.001 s before it.
        { start + 2.051, start + 10.051, 4, " OUT-OF-RANGE" },
        // Ending 0.999 s after it.
        { start - 0.549, start + 0.451, 0, " OK" },
        { start - 10.0, start + 0.3, 4, " OUT-OF-RANGE" },
    };
    // In the last row the soundings end 1.45 - 0.3 = 1.15 s after the trajectory, beyond the one
    // second allowed. A new checker per row keeps one row's report out of the next.
    for (const Case &c : cases) {
        const QString sbet = dir.filePath("t.out");
        ASSERT_TRUE(FlatSeabedSurvey::writeSbet(
            sbet, FlatSeabedSurvey::latitude, FlatSeabedSurvey::longitude, c.first, c.last));
        Tvl::Util::ProgressDummy progress;
        OverlapChecker checker(&files, config);
        EXPECT_EQ(checker.check(sbet, FlatSeabedSurvey::sbetWeekStart, {}, progress), c.result);
        // Entry 0 is the trajectory's header, so the raw file's line is entry 1.
        ASSERT_EQ(checker.report().size(), 2);
        const QString line = checker.report()[1];
        EXPECT_TRUE(line.startsWith(QStringLiteral("File: line1.tvlraw") + c.verdict + " Start:"))
            << line.toStdString();
        // The five multibeam records match the first count given to writeRawFile.
        EXPECT_TRUE(line.endsWith(" Multibeam records:5 Laser records:0 Singlebeam records:0"))
            << line.toStdString();
    }
}

// A raw file past the size from which it is mapped, cut by another program while it is
// checked: the report's line of the file is followed by one naming where it was cut.
TEST(OverlapCheckerTest, ARawFileCutWhileCheckedIsNamedInTheReport)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("line1.tvlraw");
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 5, 3, 36.0, 18.0));
    // The returned offset serves twice: the file is cut there, and the last report line must name
    // the same offset. A value of zero or less ends the test.
    const qint64 cut = FlatSeabedSurvey::padPastTheMappingSize(raw, dir.filePath("pad.tvlraw"));
    ASSERT_GT(cut, 0);
    const QString config = dir.filePath("survey.xml");
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString sbet = dir.filePath("t.out");
    // The trajectory runs from 0 to 10 s after startTime and so surrounds the soundings at 1.05 to
    // 1.45 s. The verdict is OK whatever happens to the padding.
    ASSERT_TRUE(
        FlatSeabedSurvey::writeSbet(sbet, FlatSeabedSurvey::latitude, FlatSeabedSurvey::longitude,
            FlatSeabedSurvey::startTime, FlatSeabedSurvey::startTime + 10.0));
    const QStringList files { raw };
    OverlapChecker checker(&files, config);
    Tvl::Testing::CutAtFirstProgress progress(raw, cut);
    // The cut does not change the result code: it stays 0, and only the third report line tells of
    // it.
    EXPECT_EQ(checker.check(sbet, FlatSeabedSurvey::sbetWeekStart, {}, progress), 0);
    ASSERT_EQ(checker.report().size(), 3) << checker.report().join('\n').toStdString();
    EXPECT_TRUE(checker.report()[1].startsWith(QStringLiteral("File: line1.tvlraw OK Start:")));
    EXPECT_EQ(checker.report()[2], Tvl::Testing::changedWhileReadText(raw, "records", cut));
}

TEST(EditorStartupTest, WritesAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VelmoraStartup.ini");
    EditorStartup startup;
    startup.surveyConfig = "/data/config.xml";
    startup.trajectoryFile = "/data/t.out";
    startup.rawFiles = QStringList { "/data/a.tvlraw", "/data/b.tvlraw" };
    ASSERT_TRUE(startup.writeTo(path));
    {
        // Raw files are stored as a count plus keys numbered from 1, so the second of two is
        // RawFile-2.
        QSettings ini(path, QSettings::IniFormat);
        EXPECT_EQ(ini.value("RawFileCount").toInt(), 2);
        EXPECT_EQ(ini.value("RawFile-2").toString(), "/data/b.tvlraw");
    }
    EditorStartup back;
    ASSERT_TRUE(back.readFrom(path));
    EXPECT_EQ(back.surveyConfig, startup.surveyConfig);
    EXPECT_EQ(back.trajectoryFile, startup.trajectoryFile);
    EXPECT_EQ(back.rawFiles, startup.rawFiles);
    EXPECT_TRUE(EditorStartup::defaultPath().endsWith("/VelmoraStartup.ini"));
}

TEST(EditorStartupTest, WithoutSurveyConfigReadsFalse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.ini");
    {
        // The inner block matters: QSettings writes its pending values at the latest when it is
        // destroyed, and readFrom has to find them in the file.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("TrajectoryFile", "/t.out");
        ini.setValue("RawFileCount", 1);
        ini.setValue("RawFile-1", "/a.tvlraw");
    }
    EditorStartup startup;
    // A value set beforehand shows that a failed read clears the field instead of keeping it. The
    // raw file listed in the ini is not handed over either.
    startup.surveyConfig = "left over";
    EXPECT_FALSE(startup.readFrom(path));
    EXPECT_TRUE(startup.surveyConfig.isEmpty());
    EXPECT_TRUE(startup.rawFiles.isEmpty());
}

TEST(EditorStartupTest, OwnTrajectoryBySuffixInAnyCase)
{
    EditorStartup startup;
    // An empty path has no suffix and so does not count as an own file.
    EXPECT_FALSE(startup.isOwnTrajectoryFile());
    startup.trajectoryFile = "/data/line.TvlTrj";
    EXPECT_TRUE(startup.isOwnTrajectoryFile());
    startup.trajectoryFile = "/data/line.TVLTRJ";
    EXPECT_TRUE(startup.isOwnTrajectoryFile());
    startup.trajectoryFile = "/data/line.txt";
    EXPECT_FALSE(startup.isOwnTrajectoryFile());
}
