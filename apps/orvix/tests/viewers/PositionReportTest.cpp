/*
 * Checks the position report at two levels: the generator on its own, and the dialog that picks
 * file names and writes a PDF and a text file. Generator tests call setInfo, then buildDocument,
 * and only then read asciiLines or call printPdf. PDFs are read back through the external programs
 * pdfinfo and pdftotext, so both must be installed. Dialog tests use a subclass that answers
 * prompts and records messages, while the fixture keeps files and settings in a temporary folder.
 */
#include "viewers/DiaPositionReport.h"
#include "viewers/PositionReportGenerator.h"
#include "viewers/PositionReportInfo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// In UTC, so the 231500 in file names and the 23:15:00 in the heading do not shift with the
// machine's time zone.
const QDateTime created(QDate(2026, 12, 19), QTime(23, 15, 0), Qt::UTC);

PositionReportInfo sampleInfo(const QString &rawPath)
{
    PositionReportInfo info;
    info.project = QStringLiteral("Harbour");
    info.job = QStringLiteral("J-17");
    info.vessel = QStringLiteral("Noorder Zon");
    info.surveyor = QStringLiteral("A. Surveyor");
    info.rawFilePath = rawPath;
    info.crsText = QStringLiteral("WGS 84 / UTM zone 31N");
    // The order counts: the first value is expected beside Height Above Reference, the last beside
    // Target Height.
    info.targetValues = QStringList { "2.000", "500000.000", "5761038.210", "5.000" };
    info.summaryLines = QStringList { "Positioning System:GNSS(id:12)", "Position Count = 3" };
    return info;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program cannot start, so a missing tool gives an empty string, as does
    // one that runs past 20 seconds. pageCount then returns -1 and the page checks fail instead of
    // hanging.
    if (!process.waitForFinished(20000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    for (const QString &line : run("pdfinfo", { pdf }).split('\n')) {
        // The label has six characters, so "Pages:   3" leaves "   3" after mid(6), which trims to
        // 3.
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Replaces the hooks that need a user or a clock, so onCreateReport runs without blocking. A
// pdfAnswer left null plays the part of a cancelled file choice.
class AnsweredReport : public DiaPositionReport
{
public:
    using DiaPositionReport::DiaPositionReport;
    QString pdfAnswer;
    QStringList messages;
    QStringList opened;

protected:
    QDateTime now() const override { return created; }
    QString askPdfFileName(const QString &) override { return pdfAnswer; }
    QMessageBox::StandardButton inform(
        QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    void openFile(const QString &path) override { opened << path; }
};

class PositionReportTest : public testing::Test
{
protected:
    PositionReportTest()
    {
        // The default format has to change too, because a QSettings made without arguments uses it
        // and the path below applies to INI files only. As a member, folder exists before this
        // body runs and is removed after the test.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    QTemporaryDir folder;
};

} // namespace

TEST(PositionReportGenerator, TheBaseNameCarriesTheTimeAndTheRawFileName)
{
    EXPECT_EQ(PositionReportGenerator::reportBaseName(QString(), created),
        "Position Check Report_2026-12-19-231500");
    EXPECT_EQ(PositionReportGenerator::reportBaseName("Line 4", created),
        "Position Check Report_2026-12-19-231500_Line 4");
}

TEST(PositionReportGenerator, TheTablesBecomeTabSeparatedLines)
{
    PositionReportGenerator generator(created);
    generator.setInfo(sampleInfo("/data/Line 4.tvlraw"));
    ASSERT_TRUE(generator.buildDocument());
    const QStringList &lines = generator.asciiLines();
    const int general = lines.indexOf("General Information");
    // Stops on -1, where the offsets below would read unrelated lines.
    ASSERT_GE(general, 0);
    EXPECT_EQ(lines[general + 2], "Used File\t/data/Line 4.tvlraw");
    EXPECT_EQ(lines[general + 3], "Project \tHarbour");
    EXPECT_EQ(lines[general + 5], "Job     \tJ-17"); // five blanks kept
    EXPECT_EQ(lines[general + 6], "Vessel  \tNoorder Zon");
    EXPECT_EQ(lines[general + 7], "Geodetics\tWGS 84 / UTM zone 31N");
    EXPECT_EQ(lines[general + 8], "\r\n");
    EXPECT_TRUE(lines.contains("Target Position"));
    EXPECT_TRUE(lines.contains("Height Above Reference\t2.000"));
    EXPECT_TRUE(lines.contains("Target Height\t5.000"));
    const int statistics = lines.indexOf("Position Statistics");
    ASSERT_GE(statistics, 0);
    EXPECT_EQ(lines[statistics + 1], "Positioning System:GNSS(id:12)");
    EXPECT_EQ(lines[statistics + 2], "Position Count = 3");
    // Two checks leave the version number between them open, so a new version does not break the
    // test.
    EXPECT_TRUE(lines[0].startsWith("Orvix (V"));
    EXPECT_TRUE(lines[0].endsWith(") Position Report -  19 - 12 - 2026 23:15:00"));
}

TEST_F(PositionReportTest, APdfWithAPagePerPlotAfterTheTables)
{
    // The info holds plain pointers to these widgets, so they must outlive the second print. They
    // are never shown, hence the explicit sizes.
    QWidget horizontal;
    horizontal.resize(300, 200);
    QWidget vertical;
    vertical.resize(300, 200);
    PositionReportGenerator generator(created);
    PositionReportInfo info = sampleInfo(folder.filePath("a.tvlraw"));
    const QString withoutPlots = folder.filePath("plain.pdf");
    generator.setInfo(info);
    generator.buildDocument();
    ASSERT_TRUE(generator.printPdf(withoutPlots));
    EXPECT_EQ(pageCount(withoutPlots), 1);

    // New plots need setInfo and buildDocument again before printing. One page of tables plus one
    // for each of the two plots makes 3.
    info.horizontalPlot = &horizontal;
    info.verticalPlot = &vertical;
    generator.setInfo(info);
    generator.buildDocument();
    const QString withPlots = folder.filePath("plots.pdf");
    ASSERT_TRUE(generator.printPdf(withPlots));
    EXPECT_EQ(pageCount(withPlots), 3);
    // The "-" sends the text to standard output, which is what run returns.
    const QString text = run("pdftotext", { withPlots, "-" });
    EXPECT_TRUE(text.contains("General Information"));
    EXPECT_TRUE(text.contains("Horizontal Scatter"));
    EXPECT_TRUE(text.contains("-- End of Position Check Report --"));
}

TEST_F(PositionReportTest, AnOldReportThatCannotBeReplacedIsNoSuccess)
{
    PositionReportGenerator generator(created);
    generator.setInfo(sampleInfo(QString()));
    generator.buildDocument();
    // A folder in the report's place: it exists, but no new report can take its name.
    const QString blocked = folder.filePath("old.pdf");
    // The inner folder keeps old.pdf from being empty, so it cannot be removed as an empty
    // directory either.
    ASSERT_TRUE(QDir(folder.path()).mkpath("old.pdf/keep"));
    EXPECT_FALSE(generator.printPdf(blocked));
    EXPECT_FALSE(generator.printPdf(QString()));
    EXPECT_FALSE(PositionReportGenerator::writeAscii(folder.filePath("old.pdf"), { "x" }));
    const QString text = folder.filePath("report.txt");
    ASSERT_TRUE(PositionReportGenerator::writeAscii(text, { "a\tb", "c" }));
    QFile file(text);
    // Opened without QIODevice::Text, so the line endings arrive as raw bytes. Each entry, the
    // last included, must end in CR LF.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a\tb\r\nc\r\n"));
}

TEST_F(PositionReportTest, TheDialogWritesBothFilesAndReportsEachFailure)
{
    PositionReportInfo info = sampleInfo(folder.filePath("Line 4.tvlraw"));
    // The dialog works on the caller's info through the pointer: the edited job ends up in
    // info.job, and the dialogs further down start from J-18.
    AnsweredReport dialog(&info);
    dialog.findChild<QCheckBox *>("cbClipBoard")->setChecked(false);
    dialog.findChild<QLineEdit *>("edtJobNumber")->setText("J-18");
    dialog.onCreateReport();
    EXPECT_EQ(QFileInfo(dialog.pdfPath()).fileName(),
        "Position Check Report_2026-12-19-231500_Line 4.pdf");
    EXPECT_TRUE(QFileInfo::exists(dialog.pdfPath()));
    EXPECT_TRUE(QFileInfo::exists(dialog.textPath()));
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].startsWith("PDF file Position Check Report_"));
    EXPECT_EQ(info.job, "J-18");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QSettings settings;
    EXPECT_EQ(settings.value("DiaPositionReport/LastJob").toString(), "J-18");

    // A custom name ending in .doc: both files take it with their own extension.
    AnsweredReport custom(&info);
    custom.findChild<QCheckBox *>("cbCustomFileName")->setChecked(true);
    custom.findChild<QCheckBox *>("cbClipBoard")->setChecked(false);
    custom.pdfAnswer = folder.filePath("check.doc");
    custom.onCreateReport();
    EXPECT_EQ(custom.pdfPath(), folder.filePath("check.pdf"));
    EXPECT_EQ(custom.textPath(), folder.filePath("check.txt"));

    // Cancelling the file choice writes nothing and keeps the dialog open.
    AnsweredReport cancelled(&info);
    cancelled.findChild<QCheckBox *>("cbCustomFileName")->setChecked(true);
    cancelled.onCreateReport();
    EXPECT_TRUE(cancelled.messages.isEmpty());
    EXPECT_NE(cancelled.result(), QDialog::Accepted);

    // Neither file can be written: both are reported, and the dialog stays open.
    AnsweredReport failing(&info);
    failing.findChild<QCheckBox *>("cbCustomFileName")->setChecked(true);
    failing.findChild<QCheckBox *>("cbClipBoard")->setChecked(false);
    ASSERT_TRUE(QDir(folder.path()).mkpath("blocked.pdf/x"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("blocked.txt/x"));
    failing.pdfAnswer = folder.filePath("blocked.pdf");
    failing.onCreateReport();
    // The text name blocked.txt is derived from the PDF answer. Its failure is reported first and
    // does not stop the PDF from being tried.
    ASSERT_EQ(failing.messages.size(), 2);
    EXPECT_TRUE(failing.messages[0].startsWith("The ASCII report blocked.txt"));
    EXPECT_EQ(failing.messages[1], "Report Creation Failed, reason unknown.");
    EXPECT_NE(failing.result(), QDialog::Accepted);
}
