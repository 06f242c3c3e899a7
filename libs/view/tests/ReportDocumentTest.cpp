/*
 * Checks that ReportDocument replaces its output files completely or not at all. Small earlier
 * files are put on a size-limited disk, which is then filled so that printToPdf and
 * writeReportLines must fail; the earlier contents have to survive. The same calls are repeated
 * with room to spare and their results are read back.
 */
#include "view/ReportDocument.h"

#include "testing/FullDisk.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using Tvl::View::ReportDocument;

namespace {

// If the tool is missing or takes longer than 30 seconds the text lacks the expected output, and
// the check for "Pages:" fails.
QString pdfinfo(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { path });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// On a full disk an earlier report and its text file (each more than a page) stay as they were;
// with room both are written whole.
TEST(ReportDocumentTest, AReportOnAFullDiskKeepsTheEarlierFiles)
{
    ReportDocument report;
    QTextCursor cursor(&report.document());
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        cursor.insertText(QStringLiteral("Calibration line %1, Ålesund havn\n").arg(i));
        lines << QStringLiteral("Line\t%1\tcalibration of the heave sensor, 0.125 m").arg(i);
    }
    QTemporaryDir dir;
    // Declared after the temporary directory that holds its mount point, so it is destroyed first.
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString pdf = disk.filePath(QStringLiteral("report.pdf"));
    const QString text = disk.filePath(QStringLiteral("report.txt"));
    // With no free byte the first write fails already; with one page free writing can begin and
    // fails later, as the text alone is about 15 kB.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        Tvl::Testing::putFileBytes(pdf, "earlier report");
        Tvl::Testing::putFileBytes(text, "earlier lines");
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        // The results are kept and checked after makeRoom, so a failed check does not leave the
        // disk full.
        const bool printed = report.printToPdf(pdf);
        const bool written = ReportDocument::writeReportLines(text, lines);
        disk.makeRoom();
        EXPECT_FALSE(printed);
        EXPECT_FALSE(written);
        EXPECT_EQ(Tvl::Testing::fileBytes(pdf), QByteArray("earlier report"));
        EXPECT_EQ(Tvl::Testing::fileBytes(text), QByteArray("earlier lines"));
        // Hidden files are listed too, so a leftover temporary file would show up.
        EXPECT_EQ(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
            QStringList({ QStringLiteral("report.pdf"), QStringLiteral("report.txt") }));
    }
    ASSERT_TRUE(report.printToPdf(pdf));
    EXPECT_TRUE(pdfinfo(pdf).contains(QStringLiteral("Pages:"))) << pdfinfo(pdf).toStdString();
    ASSERT_TRUE(ReportDocument::writeReportLines(text, lines));
    const QByteArray bytes = Tvl::Testing::fileBytes(text);
    // Lines end in CR LF, the last one included, and tabs are kept.
    EXPECT_TRUE(bytes.startsWith("Line\t0\tcalibration of the heave sensor, 0.125 m\r\nLine\t1\t"));
    EXPECT_TRUE(bytes.endsWith("Line\t299\tcalibration of the heave sensor, 0.125 m\r\n"));
}
