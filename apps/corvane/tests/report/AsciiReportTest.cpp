#include "../calibration/ProjectFixture.h"

#include "report/ReportGenerator.h"
#include "report/ReportHistoryEntry.h"
#include "view/ReportDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written through a text stream as the report writer does, so the degree sign takes the same
// encoding.
void writeText(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream stream(&file);
    for (const QString &line : lines)
        stream << line << "\r\n";
}

const QString deg = QString(QChar(0x00B0));

TEST(AsciiReportTest, ReportBytesAfterTheTitleAndTheTables)
{
    ProjectData project;
    CorvaneTest::addFile(project);
    ReportGenerator generator(project, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    ASSERT_TRUE(generator.createReport());
    const QStringList &lines = generator.lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Corvane (V")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(") Calibration Report -  04 - 03 - 2021 05:06:07")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    ASSERT_TRUE(Tvl::View::ReportDocument::writeReportLines(path, lines));
    const QByteArray bytes = bytesOf(path);
    const QByteArray title = lines[0].toUtf8();
    ASSERT_TRUE(bytes.startsWith(title));
    EXPECT_EQ(bytes.mid(title.size(), 6), QByteArray("\r\n\n\n\r\n"));
    // The project header is the first table: title, user, folder, file count.
    const QByteArray header = QByteArray("TRANSDUCER ALIGNMENT CALIBRATION\r\nCurrent User\t");
    EXPECT_EQ(bytes.mid(title.size() + 6, header.size()), header);
    // Every table's last row is followed by CR LF CR LF CR LF.
    const QByteArray count = QByteArray("Number of Raw Files\t1\r\n\r\n\r\nRAW FILE LIST\r\n");
    EXPECT_TRUE(bytes.contains(count));
    // The file has no navigation: the warnings say so, and nothing follows the last table.
    EXPECT_TRUE(bytes.endsWith(QByteArray("Contains no position data\r\n\r\n\r\n")));
    EXPECT_TRUE(bytes.contains(QByteArray("\r\nWARNINGS\r\n[1] line.tvlraw - Contains no heading data\r\n")));
    EXPECT_TRUE(bytes.contains(QByteArray("Date\tStart\tEnd\tHeading\tSpeed\tFile Name\r\n")));
    EXPECT_TRUE(bytes.contains(QByteArray("\tMinimum\tMaximum\r\n")));

    EXPECT_FALSE(Tvl::View::ReportDocument::writeReportLines(dir.filePath(QStringLiteral("no/such/r.txt")), lines));
}

TEST(AsciiReportTest, AdvisedAnglesDegreeSignsRemovedBeforeTheSplit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    writeText(path,
        { QStringLiteral("Corvane (V2.3 BETA 45) Calibration Report -  04 - 03 - 2021 05:06:07"), QStringLiteral("\n\n"),
            QStringLiteral("RAW FILE LIST"), QStringLiteral("Date\tStart\tEnd\tHeading\tSpeed\tFile Name"),
            QStringLiteral("04 - 03 - 2021\t05:06:07\t05:16:07\t12.5") + deg + QStringLiteral("\t2.0\tline1.s7k"),
            QStringLiteral("\r\n"),
            QStringLiteral("\tAVERAGE\t0.125") + deg + QStringLiteral("\t-0.40") + deg + QStringLiteral("\t1.05") + deg
                + QStringLiteral("\tADVISED MOUNTING ANGLES"),
            QStringLiteral("\tAVERAGE\t1.5") + deg + QStringLiteral("\tx\t2") + deg + QStringLiteral("\tADVISED MOUNTING ANGLES"),
            QStringLiteral("ADVISED short") });
    const ReportHistoryEntry entry = readAsciiReport(path);
    EXPECT_EQ(entry.path, path);
    ASSERT_TRUE(entry.hasAdvisedAngles);
    ASSERT_EQ(entry.advisedAngles.size(), 2u);
    EXPECT_DOUBLE_EQ(entry.advisedAngles[0].roll, 0.125);
    EXPECT_DOUBLE_EQ(entry.advisedAngles[0].pitch, -0.4);
    EXPECT_DOUBLE_EQ(entry.advisedAngles[0].heading, 1.05);
    EXPECT_DOUBLE_EQ(entry.advisedAngles[1].roll, 1.5);
    EXPECT_DOUBLE_EQ(entry.advisedAngles[1].pitch, 0.0); // not a number
    EXPECT_EQ(entry.reportDate, QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
}

TEST(AsciiReportTest, RecognitionInTheFirstThreeLines)
{
    QTemporaryDir dir;
    const QString advised = QStringLiteral("\tAVERAGE\t1.0\t2.0\t3.0\tADVISED MOUNTING ANGLES");
    struct Case
    {
        QStringList lines;
        std::size_t advised;
    };
    const Case cases[] = {
        { { QStringLiteral("Some report"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Corvane"), advised }, 0 },
        // Line 3 empty: reading goes on, but recognition ended with line 2.
        { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("Corvane"), advised }, 0 },
        { { QString(), QString(), QStringLiteral("Corvane"), advised }, 1 },
        { { QStringLiteral("corvane"), advised }, 0 },
        { { advised, QStringLiteral("Corvane"), advised }, 1 },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        const QString path = dir.filePath(QStringLiteral("c%1.txt").arg(n++));
        writeText(path, c.lines);
        EXPECT_EQ(readAsciiReport(path).advisedAngles.size(), c.advised);
    }
    EXPECT_FALSE(readAsciiReport(dir.filePath(QStringLiteral("missing.txt"))).hasAdvisedAngles);
}

TEST(AsciiReportTest, ReportDateCases)
{
    QTemporaryDir dir;
    struct Case
    {
        QString row;
        QDateTime date;
    };
    const Case cases[] = {
        { QString(), QDateTime() }, // no raw files: the line is empty
        { QStringLiteral("04 / 03 / 2021"), QDateTime() },
        { QStringLiteral("31 - 02 - 2021\t00:00:00"), QDateTime(QDate(2021, 2, 31), QTime(0, 0)) },
        { QStringLiteral("1 - 12 - 19999"), QDateTime(QDate(1999, 12, 1), QTime(0, 0)) },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        const QString path = dir.filePath(QStringLiteral("d%1.txt").arg(n++));
        writeText(path, { QStringLiteral("Corvane"), QString(), QString(), QString(), QStringLiteral("RAW FILE LIST"),
                            QStringLiteral("Date"), c.row, QStringLiteral("\tAVERAGE\t1\t2\t3\tADVISED") });
        const ReportHistoryEntry entry = readAsciiReport(path);
        EXPECT_TRUE(entry.hasAdvisedAngles);
        EXPECT_EQ(entry.reportDate.isValid(), c.date.isValid());
        if (c.date.isValid()) {
            EXPECT_EQ(entry.reportDate, c.date);
        }
    }
}

TEST(AsciiReportTest, ReportFileName)
{
    const QDateTime time(QDate(2021, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(ReportGenerator::reportFileName(QStringLiteral("Harbour"), time), QStringLiteral("Report_2021-03-04-050607_Harbour"));
    EXPECT_EQ(ReportGenerator::reportFileName(QString(), time), QStringLiteral("Report_2021-03-04-050607"));
}

} // namespace
