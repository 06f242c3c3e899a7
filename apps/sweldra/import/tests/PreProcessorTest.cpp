/*
 * Runs the conversion of QPD files ahead of an import against a small script that takes the
 * converter's place. Each input file is a short text with the exit code and the delay for its run,
 * so a test chooses success, failure or slowness per file. The usual order is addFile for each
 * input, convertQpdFiles, which waits for the converters, and then applyResults, which rewrites
 * the caller's path list. The last two tests drive a single QPDEntry directly: prepare sets its
 * paths, start launches it, and its finished signal reports the end.
 */
#include "import/PointImporterPreProcessor.h"
#include "import/QPDEntry.h"

#include "WriterFixtures.h"

#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Cancels through the return value of setProgress, while isCancelled stays false. With cancelAfter
// = 3 the first three calls return false and the fourth returns true; a negative cancelAfter never
// cancels.
class CountingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        ++calls;
        return cancelAfter >= 0 && calls > cancelAfter;
    }
    bool isCancelled() override { return false; }

    int last = -1;
    int calls = 0;
    int cancelAfter = -1;
};

// Gives each test its own folder tree: bin for the program and its log, project for the output,
// qpd and other for inputs. A failed assertion in SetUp keeps the test body from running.
class PreProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_bin = m_dir.filePath(QStringLiteral("bin"));
        m_out = m_dir.filePath(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(m_bin));
        ASSERT_TRUE(QDir().mkpath(m_out));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("qpd"))));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("other"))));
        m_program = m_bin + QStringLiteral("/Kestrow");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TVL_TEST_DATA_DIR "/KestrowStandIn.sh"), m_program));
        // The program is started as a process of its own, so the copy needs the execute permission
        // whatever the source file had.
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // One ping with one beam; OneFileConvertsIntoTheProjectFolder expects a single ping in the
        // converted file.
        ASSERT_TRUE(WriterFixtures::writeResultFile(m_bin + QStringLiteral("/fixture.tvlres"),
            { WriterFixtures::makePing(1.0e9, 10.0, 20.0, { { { 11.0, 21.0 }, -4.0 } }) }));
    }

    // Writes an input that steers its own conversion: exit code 0 and delay 0.3 give the lines
    // "exit=0" and "delay=0.3". The folder must be one that SetUp has made. The open is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString qpd(const QString &name, int exitCode, double delay = 0.0,
        const QString &folder = QStringLiteral("qpd"))
    {
        const QString path = m_dir.filePath(folder + QLatin1Char('/') + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("exit=%1\ndelay=%2\n").arg(exitCode).arg(delay).toLatin1());
        return path;
    }

    // Most converters running at once, from the stand-ins' log.
    int peakFromLog() const
    {
        QFile log(m_bin + QStringLiteral("/runs.log"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        int running = 0;
        int peak = 0;
        for (const QByteArray &line : log.readAll().split('\n')) {
            // "S" marks a start and "E" an end; other lines, such as the empty piece after the
            // last newline, count as 0. The sequence S, S, E, S, E, E gives a peak of 2.
            running += line == "S" ? 1 : line == "E" ? -1 : 0;
            peak = std::max(peak, running);
        }
        return peak;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_out;
    QString m_program;
};

TEST_F(PreProcessorTest, OnlyQpdFilesAreKept)
{
    // These paths need not exist: addFile accepts or refuses them here by their extension. The
    // last check shows that its case does not matter.
    PointImporterPreProcessor pre(m_out);
    EXPECT_TRUE(pre.addFile(QStringLiteral("/d/a.qpd")));
    EXPECT_FALSE(pre.addFile(QStringLiteral("/d/a.all")));
    EXPECT_FALSE(pre.addFile(QStringLiteral("/d/b.tvlres")));
    EXPECT_EQ(pre.entryCount(), 1);
    EXPECT_TRUE(PointImporterPreProcessor::isQpdFile(QStringLiteral("x.QPD")));
}

TEST_F(PreProcessorTest, OneFileConvertsIntoTheProjectFolder)
{
    const QString input = qpd(QStringLiteral("a.qpd"), 0);
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_program);
    ASSERT_TRUE(pre.addFile(input));
    CountingProgress progress;
    EXPECT_EQ(pre.convertQpdFiles(&progress), PointImporterPreProcessor::AllConverted);
    // The converted file takes the place of its input at the same position, and the path that was
    // never added stays as it is. The return value is the number of paths removed, here 0.
    QStringList paths { QStringLiteral("/d/b.all"), input };
    EXPECT_EQ(pre.applyResults(paths), 0);
    EXPECT_EQ(paths,
        QStringList({ QStringLiteral("/d/b.all"), m_out + QStringLiteral("/a.qpd.tvlres") }));
    EXPECT_EQ(WriterFixtures::readResultFile(paths[1]).size(), 1u);
    EXPECT_EQ(pre.meanProgress(), 100);
}

TEST_F(PreProcessorTest, TenFilesNeverMoreThanFourAtOnce)
{
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_program);
    pre.setMaxConverters(4);
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        // The delay of 0.3 s makes the runs overlap, without which the lower bound of 2 below
        // could not be relied on.
        paths.append(qpd(QStringLiteral("f%1.qpd").arg(i), 0, 0.3));
        ASSERT_TRUE(pre.addFile(paths.last()));
    }
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::AllConverted);
    EXPECT_EQ(pre.finishedCount(), 10);
    // The limit is checked twice, by the preprocessor's own count and by the log of the processes
    // themselves. At least 2 in the log shows that the files were not simply converted one after
    // another.
    EXPECT_LE(pre.peakRunning(), 4);
    EXPECT_LE(peakFromLog(), 4);
    EXPECT_GE(peakFromLog(), 2);
    EXPECT_EQ(pre.applyResults(paths), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(QFile::exists(m_out + QStringLiteral("/f%1.qpd.tvlres").arg(i)));
}

TEST_F(PreProcessorTest, MissingConverterStartsNothing)
{
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_bin + QStringLiteral("/NoSuchConverter"));
    const QString input = qpd(QStringLiteral("a.qpd"), 0);
    ASSERT_TRUE(pre.addFile(input));
    // With the program missing, the entry is not even started and applyResults leaves the input
    // path in the list, unlike a conversion that ran and failed.
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::ConverterMissing);
    EXPECT_FALSE(pre.entry(0).started());
    QStringList paths { input };
    EXPECT_EQ(pre.applyResults(paths), 0);
    EXPECT_EQ(paths, QStringList { input });
}

TEST_F(PreProcessorTest, DefaultConverterIsBesideTheProgram)
{
    EXPECT_EQ(PointImporterPreProcessor::converterProgram(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/Kestrow"));
}

TEST_F(PreProcessorTest, FailedConversionsLeaveTheListTheOthersStay)
{
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_program);
    // A Unix process passes on only the low byte of its exit code, so -3 would come back as 253.
    // The check below therefore asks just for a value other than 0.
    QStringList paths { qpd(QStringLiteral("good.qpd"), 0), qpd(QStringLiteral("bad.qpd"), -3),
        QStringLiteral("/d/c.all") };
    ASSERT_TRUE(pre.addFile(paths[0]));
    ASSERT_TRUE(pre.addFile(paths[1]));
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::SomeFailed);
    EXPECT_EQ(pre.failedCount(), 1);
    EXPECT_NE(pre.entry(1).exitCode(), 0);
    EXPECT_EQ(pre.applyResults(paths), 1);
    EXPECT_EQ(paths,
        QStringList({ m_out + QStringLiteral("/good.qpd.tvlres"), QStringLiteral("/d/c.all") }));
}

TEST_F(PreProcessorTest, AConverterThatCannotStartCountsAsFailed)
{
    // A file that exists but cannot be run: the wait must still end.
    const QString notRunnable = m_bin + QStringLiteral("/Broken");
    QFile file(notRunnable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    // Closed before the conversion, so that the content is on disk and no write handle is left
    // open on the file.
    file.close();
    QFile::setPermissions(notRunnable, QFile::ReadOwner | QFile::WriteOwner);
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(notRunnable);
    ASSERT_TRUE(pre.addFile(qpd(QStringLiteral("a.qpd"), 0)));
    ASSERT_TRUE(pre.addFile(qpd(QStringLiteral("b.qpd"), 0)));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::SomeFailed);
    // A wait that missed the failed start would not end by itself; the bound of 10 s also catches
    // one that ends late.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(pre.failedCount(), 2);
    EXPECT_EQ(pre.entry(0).exitCode(), QPDEntry::FailedToStartCode);
}

TEST_F(PreProcessorTest, SameNameFromAnotherFolderIsRefused)
{
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_program);
    // Both inputs would be written to a.qpd.tvlres in the same project folder, so the second is
    // refused rather than overwriting the first.
    QStringList paths { qpd(QStringLiteral("a.qpd"), 0),
        qpd(QStringLiteral("a.qpd"), 0, 0.0, QStringLiteral("other")) };
    EXPECT_TRUE(pre.addFile(paths[0]));
    EXPECT_FALSE(pre.addFile(paths[1]));
    EXPECT_EQ(pre.refusedFiles(), QStringList { paths[1] });
    // The refused file does not count as a failed conversion, hence AllConverted, yet applyResults
    // takes it out of the list and includes it in the number removed.
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::AllConverted);
    EXPECT_EQ(pre.applyResults(paths), 1);
    EXPECT_EQ(paths, QStringList { m_out + QStringLiteral("/a.qpd.tvlres") });
}

TEST_F(PreProcessorTest, CancelKillsTheRunningConverters)
{
    PointImporterPreProcessor pre(m_out);
    pre.setConverterProgram(m_program);
    // The converter would run for 30 s, so ending within 10 s is possible only if it is killed and
    // not waited for.
    ASSERT_TRUE(pre.addFile(qpd(QStringLiteral("slow.qpd"), 0, 30.0)));
    CountingProgress progress;
    progress.cancelAfter = 3;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(pre.convertQpdFiles(&progress), PointImporterPreProcessor::Cancelled);
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST_F(PreProcessorTest, EntryProgressFromTheConverterOutput)
{
    // The 3 is the entry's index, which the finished signal must hand back unchanged.
    QPDEntry entry(qpd(QStringLiteral("p.qpd"), 0, 1.0), 3);
    entry.prepare(m_program, m_out);
    EXPECT_EQ(entry.outputPath(), m_out + QStringLiteral("/p.qpd.tvlres"));
    int index = -1;
    bool success = false;
    QObject::connect(&entry, &QPDEntry::finished, [&](int i, bool ok) {
        index = i;
        success = ok;
    });
    entry.start();
    // "12," then "13,14," then a lone ",": 14 stays.
    QElapsedTimer timer;
    timer.start();
    bool saw14 = false;
    while (!entry.done() && timer.elapsed() < 10000) {
        // No event loop runs in the test, so the events are processed here, at most 20 ms at a
        // time; the 10 s limit ends the loop if the converter never finishes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // By 600 ms the output has been written while the delay of 1 s still keeps the converter
        // running, so 14 is seen before the end raises the value to 100.
        if (timer.elapsed() > 600 && !entry.done() && entry.percent() == 14)
            saw14 = true;
    }
    EXPECT_TRUE(saw14);
    EXPECT_TRUE(entry.done());
    EXPECT_EQ(entry.percent(), 100);
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(success);
    entry.kill(); // finished: nothing happens
    EXPECT_EQ(entry.exitCode(), 0);
}

TEST(QPDEntryPaths, OutputBesideTheProject)
{
    struct Case
    {
        const char *input;
        const char *expected;
    };
    // The output name keeps the whole input name and adds .tvlres, with or without an extension.
    // The program path leads nowhere because prepare only sets the paths and nothing is started.
    for (const Case &c : { Case { "D:/qpd/line1.qpd", "D:/out/line1.qpd.tvlres" },
             Case { "D:/qpd/line2", "D:/out/line2.tvlres" } }) {
        QPDEntry entry(QString::fromLatin1(c.input), 0);
        entry.prepare(QStringLiteral("/nowhere/Kestrow"), QStringLiteral("D:/out"));
        EXPECT_EQ(entry.outputPath(), QString::fromLatin1(c.expected));
    }
    QPDEntry empty;
    EXPECT_TRUE(empty.inputPath().isEmpty());
    EXPECT_EQ(empty.index(), 0);
}

} // namespace
