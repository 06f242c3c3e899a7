/*
 * Builds survey configuration reports and checks them as text lines, as a saved text file and as a
 * PDF. A report must be created before its lines are read or its PDF is saved; the PDF is then
 * read back with the external tools pdfinfo and pdftotext. Further tests cover a configuration
 * file that does not exist and a disk without room, where a failed save must leave the earlier
 * file as it was.
 */
#include "geodesy/GdalData.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/SurveyConfigReportGenerator.h"

#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// Gives the program's standard output, or an empty string when it exits with an error, so a caller
// that looks for a text in the result fails in both cases. The wait ends after 60 seconds.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

} // namespace

TEST(SurveyConfigReportGeneratorTest, NeverSavedConfigurationIsUnknownAndUnnamed)
{
    Tvl::GDALWrapper::initGdalData();
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Survey Boat"));
    Vehicle second = Creator().createBasicVehicle(QStringLiteral("Work Launch"));
    // The id is printed behind the vehicle's name, as the check for "Work Launch (77)" expects.
    second.setId(77);
    config.vehicles.append(second);
    config.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    config.geodeticSettings.definition = L"32631";
    SurveyConfigReportGenerator report(config);
    QTemporaryDir dir;
    // With the variable set the folder stays after the run, so the written files can be looked at.
    if (qEnvironmentVariableIsSet("TVL_SCREENSHOT_DIR"))
        dir.setAutoRemove(false);
    EXPECT_EQ(report.defaultFileName(dir.path(), true), dir.filePath(QStringLiteral("Unnamed.pdf")));
    EXPECT_EQ(report.defaultFileName(dir.path(), false), dir.filePath(QStringLiteral("Unnamed.txt")));
    ASSERT_TRUE(report.createReport());
    const QStringList &lines = report.textLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("GENERAL INFORMATION")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Configuration File\t<Unknown>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Number of Vehicles\t2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Description\tEPSG:32631")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OFFSET LOCATIONS")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\r\n")));
    // The filter finds parts of lines, so a size of 1 means that exactly one line names this
    // vehicle with its id.
    EXPECT_TRUE(lines.filter(QStringLiteral("Name\tWork Launch (77)")).size() == 1)
        << lines.join(QLatin1Char('|')).toStdString();

    const QString pdf = report.defaultFileName(dir.path(), true);
    ASSERT_TRUE(report.savePdf(pdf));
    const QString info = run(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:"))) << info.toStdString();
    // pdftotext writes the "fi" ligature of the font as one character.
    const QString text = run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") })
                             .replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const char *name : { "Survey Boat", "Work Launch" })
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(text.contains(QStringLiteral("-- End of Survey Configuration Report --")));

    const QString txt = report.defaultFileName(dir.path(), false);
    ASSERT_TRUE(SurveyConfigReportGenerator::saveTextFile(txt, lines));
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The list entry has no line ending of its own: saveTextFile adds the CR LF. The file is
    // opened without the Text flag, so the bytes are compared as they are on disk.
    EXPECT_TRUE(file.readAll().contains("Number of Vehicles\t2\r\n"));
}

TEST(SurveyConfigReportGeneratorTest, WithoutConfigurationNothingIsBuilt)
{
    SurveyConfigReportGenerator report(QStringLiteral("/nonexistent/config.xml"));
    // A failed createReport leaves no lines behind, and a later savePdf is refused too.
    EXPECT_FALSE(report.createReport());
    EXPECT_TRUE(report.textLines().isEmpty());
    EXPECT_FALSE(report.savePdf(QString()));
}

// On a full disk an earlier report stays as it was and the reason is told; with room again the
// report is whole.
TEST(SurveyConfigReportGeneratorTest, AReportOnAFullDiskKeepsTheEarlierOne)
{
    Tvl::GDALWrapper::initGdalData();
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Survey Boat"));
    SurveyConfigReportGenerator report(config);
    ASSERT_TRUE(report.createReport());
    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString pdf = disk.filePath(QStringLiteral("report.pdf"));
    // One round has no free byte at all, the other has DiskPage bytes left, so a save is also
    // tried with a little room.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        // The earlier report has to be written before the disk is filled.
        Tvl::Testing::putFileBytes(pdf, "earlier report");
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QString reason;
        const bool saved = report.savePdf(pdf, &reason);
        // Room is made before the checks, since they do not stop the loop on failure and the next
        // round must write its earlier report again.
        disk.makeRoom();
        EXPECT_FALSE(saved);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(Tvl::Testing::fileBytes(pdf), QByteArray("earlier report"));
        // Hidden files are listed as well, so a partly written file left beside the report would
        // be noticed.
        EXPECT_EQ(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("report.pdf") });
    }
    QString reason;
    // The same report object that failed twice must now replace the earlier file. The closing line
    // found below shows that the text is there to its end.
    ASSERT_TRUE(report.savePdf(pdf, &reason)) << reason.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:"))) << info.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") })
                    .contains(QStringLiteral("-- End of Survey Configuration Report --")));
}
