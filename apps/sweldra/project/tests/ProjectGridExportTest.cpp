/*
 * Checks the project's grid export command against known output. Each test builds a small project
 * from one file of three pings with two rows, giving six soundings in six 1 m cells, and runs the
 * command with settings that differ in format and file name. The result is compared with a
 * GridExport run directly on the same grid, with lines worked out by hand, or with the expected
 * error.
 */
#include "project/ProjectGridExport.h"

#include "ProjectFixture.h"

#include "grid/export/GridExport.h"
#include "math/OrientedBox2D.h"
#include "util/ProgressDummy.h"

#include <algorithm>

using ProjectFixtures::ProjectFixture;

namespace {

class ProjectGridExportTest : public ProjectFixture
{
protected:
    Tvl::Grid::Export::GridExportSettings settingsFor(const char *format, const char *file) const
    {
        Tvl::Grid::Export::GridExportSettings settings;
        settings.Format = QString::fromLatin1(format);
        settings.OutputFile = m_dir.filePath(QString::fromLatin1(file));
        settings.ExportKML = false;
        settings.DecimalPrecision = 2;
        return settings;
    }
    // Makes the comparison independent of the order in which cells are written. The text ends in a
    // line break, so both sides contain one empty entry as well.
    static QStringList sortedLines(const QByteArray &text)
    {
        QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

} // namespace

TEST_F(ProjectGridExportTest, CellTextIsTheOnlineJobsBytes)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    Tvl::Util::ProgressDummy progress;
    ProjectGridExport command(project, settingsFor("TARVELIN - XYZ", "project.xyz"));
    ASSERT_TRUE(command.run({}, &progress)) << command.errorText().toStdString();
    Tvl::Grid::Export::GridExport job(settingsFor("TARVELIN - XYZ", "online.xyz"), Tvl::Math::OrientedBox2D());
    ASSERT_TRUE(job.run(project.getGrid(), &progress));
    const QByteArray text = bytesOf(m_dir.filePath(QStringLiteral("project.xyz")));
    // bytesOf returns an empty array for a file it cannot open, so without this check two missing
    // files would compare equal.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(bytesOf(m_dir.filePath(QStringLiteral("online.xyz"))), text);
}

TEST_F(ProjectGridExportTest, ShoalestReadsTheProjectsSoundings)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    ProjectGridExport command(project, settingsFor("TARVELIN - SHOALEST", "shoal.xyz"));
    // Runs without a progress object, which the command must accept.
    ASSERT_TRUE(command.run({}, nullptr)) << command.errorText().toStdString();
    // One sounding per cell: its own position and height.
    EXPECT_EQ(sortedLines("1000.50 0.50 -4.00\r\n1001.50 0.50 -4.00\r\n1002.50 0.50 -4.00\r\n"
                          "1000.50 1.50 -5.00\r\n1001.50 1.50 -5.00\r\n1002.50 1.50 -5.00\r\n"),
        sortedLines(bytesOf(m_dir.filePath(QStringLiteral("shoal.xyz")))));
}

TEST_F(ProjectGridExportTest, UnknownFormat)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    ProjectGridExport command(project, settingsFor("TARVELIN - NONE", "none.xyz"));
    EXPECT_FALSE(command.run({}, nullptr));
    EXPECT_EQ(QStringLiteral("Unknown Grid Format"), command.errorText());
    // A refused format must not leave an empty output file behind.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none.xyz"))));
}
