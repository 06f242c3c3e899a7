// Export Edits killed part way, and a record of written heights that cannot be kept: the
// source ends as one export leaves it, or as it was, and never takes an edit twice.

#include "project/PointEditsExport.h"
#include "project/RecordsBefore.h"

#include "EditSourceFiles.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/WrittenHeights.h"
#include "testing/PreloadedChild.h"
#include "testing/ReadOnlyFolder.h"
#include "util/ByteReader.h"
#include "util/IProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using namespace EditSourceFiles;

constexpr int pingCount = 12;

// Every file of the folder, and of its folders, into a new folder.
bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo &item : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + item.fileName();
        if (item.isDir() ? !copyTree(item.filePath(), target) : !QFile::copy(item.filePath(), target))
            return false;
    }
    return true;
}

// A saved project of a GSF file whose pings each take a height edit and some a reject: the
// project's folder and the source under one folder.
struct Survey
{
    QString indexPath;
    QString source;
};

bool makeSurvey(const QTemporaryDir &dir, Survey &survey)
{
    ProjectManagement project;
    const qint32 fileId
        = projectOf(project, dir, QStringLiteral("line.gsf"), gsfFile("GSF-v03.07", pingCount).bytes);
    if (fileId < 0)
        return false;
    std::vector<PingResult> pings = projectPings(project, fileId);
    for (size_t p = 0; p < pings.size(); ++p) {
        pings[p].verticalCorrection = 0.01f * float(p + 1);
        pings[p].flags |= PingResult::FlagApplyCorrections;
        pings[p].correctionEdited = true;
        if (p % 3 == 1)
            pings[p].beams[1].flags |= PingResult::BeamFlagRejected | 0x20;
    }
    if (!storeEdits(project, pings) || !project.saveProject())
        return false;
    survey.indexPath = project.getIndex().indexFilePath();
    survey.source = dir.filePath(QStringLiteral("src/line.gsf"));
    return project.closeProject();
}

// The survey's folder copied to a new place, with the paths of its project and source there.
Survey copied(const QTemporaryDir &from, const Survey &survey, const QString &to)
{
    if (!copyTree(from.path(), to))
        return {};
    const QString root = QDir(from.path()).absolutePath();
    Survey moved;
    moved.indexPath = to + QDir(root).absoluteFilePath(survey.indexPath).mid(root.size());
    moved.source = to + survey.source.mid(root.size());
    return moved;
}

struct ChildRun
{
    int exitCode = -1;
    QString output;
};

// The export in place, or with intoCopy into the copy beside the source.
QStringList childArguments(const Survey &survey, bool intoCopy)
{
    QStringList arguments { survey.indexPath, survey.source };
    if (intoCopy)
        arguments << QStringLiteral("--copy");
    return arguments;
}

ChildRun exportOnce(const Survey &survey, bool intoCopy = false)
{
    QProcess child;
    child.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD), childArguments(survey, intoCopy));
    ChildRun run;
    if (!child.waitForFinished(120000))
        return run;
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    return run;
}

// Starts the export and kills it once it reported the n-th ping written (n > 0), or after
// the given milliseconds without waiting for a report (n = 0). The plan reports every ping
// before the first is written; with inPlan the kill lands after the plan's n-th report.
bool exportKilled(
    const Survey &survey, int n, int milliseconds, bool inPlan = false, bool intoCopy = false)
{
    QProcess child;
    QStringList arguments = childArguments(survey, intoCopy);
    if (n > 0)
        arguments << QStringLiteral("--pause");
    child.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD), arguments);
    if (!child.waitForStarted(30000))
        return false;
    if (n > 0) {
        // Every earlier report goes on at once; the n-th is where the kill lands.
        if (!inPlan)
            n += pingCount;
        int reported = 0;
        QByteArray pending;
        while (reported < n && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            pending += child.readAllStandardOutput();
            for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.startsWith("ping ")) {
                    reported = line.mid(5).toInt();
                    if (reported < n)
                        child.write("go\n");
                }
            }
        }
        if (reported < n)
            return false;
    } else {
        QThread::msleep(milliseconds);
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(30000);
    return true;
}

// The survey made in made, and as one export leaves its source (exported in a copy in dir).
bool surveyAndReference(
    const QTemporaryDir &dir, const QTemporaryDir &made, Survey &survey, QByteArray &expected)
{
    if (!dir.isValid() || !made.isValid() || !makeSurvey(made, survey))
        return false;
    const Survey reference = copied(made, survey, dir.filePath("reference"));
    if (reference.source.isEmpty() || exportOnce(reference).exitCode != 0)
        return false;
    expected = contents(reference.source);
    return true;
}

// Makes a kill land inside the write of the ping (counted from 1): its last two depths as
// they were.
bool tear(const QString &source, int ping)
{
    const SourceFile original = gsfFile("GSF-v03.07", pingCount);
    QFile file(source);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (size_t b = 1; b < 3; ++b) {
        const Span depth = original.spans[size_t(ping - 1)][b][0];
        if (!file.seek(depth.at)
            || file.write(original.bytes.mid(int(depth.at), int(depth.size))) != depth.size)
            return false;
    }
    return true;
}

// The records kept aside under the folder.
QStringList keptAside(const QString &folder)
{
    QStringList aside;
    for (QDirIterator it(folder, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".inflight")))
            aside << path;
    }
    return aside;
}

// Cancels at the given report.
class CancelAtReport : public Tvl::Util::IProgress
{
public:
    explicit CancelAtReport(int at)
        : m_at(at)
    { }
    bool setProgress(int) override { return ++m_reports >= m_at; }
    bool isCancelled() override { return false; }

private:
    int m_at;
    int m_reports = 0;
};

} // namespace

// Killed after the n-th ping was written, or at a moment of the clock: run again, the source
// ends byte for byte as one export leaves it, nothing refused, and a further export changes
// nothing.
TEST(EditsExportKilledTest, AnExportKilledAtAnyMomentEndsAsOneExportWhenRunAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTemporaryDir made;
    ASSERT_TRUE(made.isValid());
    Survey survey;
    ASSERT_TRUE(makeSurvey(made, survey));

    const Survey reference = copied(made, survey, dir.filePath("reference"));
    ASSERT_FALSE(reference.source.isEmpty());
    const ChildRun once = exportOnce(reference);
    ASSERT_EQ(once.exitCode, 0) << once.output.toStdString();
    const QByteArray expected = contents(reference.source);
    ASSERT_NE(expected, gsfFile("GSF-v03.07", pingCount).bytes);

    // With torn, the kill is taken to have landed inside the write of the last ping reported:
    // its last two depths are as they were.
    const SourceFile original = gsfFile("GSF-v03.07", pingCount);
    const struct
    {
        int afterPing;
        int milliseconds;
        bool torn;
        bool inPlan = false;
    } moments[] = { { 1, 0, false }, { 2, 0, false }, { 6, 0, false }, { pingCount - 1, 0, false },
        { pingCount, 0, false }, { 1, 0, true }, { 7, 0, true }, { 0, 0, false },
        { 0, 20, false }, { 0, 60, false }, { 0, 150, false }, { 1, 0, false, true },
        { pingCount, 0, false, true } };
    int trial = 0;
    for (const auto &moment : moments) {
        SCOPED_TRACE("killed after ping " + std::to_string(moment.afterPing) + ", "
            + std::to_string(moment.milliseconds) + " ms" + (moment.torn ? ", torn" : "")
            + (moment.inPlan ? ", in the plan" : ""));
        const Survey killed = copied(made, survey, dir.filePath(QString::number(trial++)));
        ASSERT_FALSE(killed.source.isEmpty());
        ASSERT_TRUE(exportKilled(killed, moment.afterPing, moment.milliseconds, moment.inPlan));
        // Nothing is written while the plan is made.
        if (moment.inPlan) {
            EXPECT_TRUE(contents(killed.source) == original.bytes);
        }
        if (moment.torn) {
            QFile file(killed.source);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const QByteArray written = file.readAll();
            for (size_t b = 1; b < 3; ++b) {
                const Span depth = original.spans[size_t(moment.afterPing - 1)][b][0];
                ASSERT_NE(written.mid(int(depth.at), int(depth.size)),
                    original.bytes.mid(int(depth.at), int(depth.size)));
                ASSERT_TRUE(file.seek(depth.at));
                ASSERT_EQ(file.write(original.bytes.mid(int(depth.at), int(depth.size))), depth.size);
            }
        }
        const ChildRun again = exportOnce(killed);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_FALSE(again.output.contains("no edit written")) << again.output.toStdString();
        EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
        const ChildRun further = exportOnce(killed);
        EXPECT_EQ(further.exitCode, 0) << further.output.toStdString();
        EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
    }
}

// Killed inside the write of a ping, then exported with the copy option and into a backup
// before in place: those other files leave the write that was cut short to its source, which
// the export in place then completes.
TEST(EditsExportKilledTest, ACopyExportedFirstLeavesTheCutWriteToItsSource)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));

    const Survey killed = copied(made, survey, dir.filePath("killed"));
    ASSERT_FALSE(killed.source.isEmpty());
    constexpr int cut = 7;
    ASSERT_TRUE(exportKilled(killed, cut, 0));
    // The kill landed inside the write of the seventh ping.
    ASSERT_TRUE(tear(killed.source, cut));
    {
        ProjectManagement project;
        ASSERT_EQ(
            project.openProject(killed.indexPath, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        const qint32 fileId = project.getIndex().entries().begin()->first;
        const std::vector<PingResult> pings = projectPings(project, fileId);
        ASSERT_FALSE(pings.empty());
        PointEditsExport intoCopy({ { fileId, Tvl::Decode::FileType::Gsf, killed.source } },
            { pings.front().systemId }, true);
        intoCopy.run(project, nullptr);
        // A backup made before any export, in a folder of its own, takes the edits whole.
        const QString backup = dir.filePath("backup/line.gsf");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("backup")));
        ASSERT_TRUE(QFile::copy(survey.source, backup));
        PointEditsExport intoBackup(
            { { fileId, Tvl::Decode::FileType::Gsf, backup } }, { pings.front().systemId }, false);
        EXPECT_TRUE(intoBackup.run(project, nullptr))
            << intoBackup.messages().join('\n').toStdString();
        EXPECT_TRUE(contents(backup) == expected);
        ASSERT_TRUE(project.closeProject());
    }
    const ChildRun again = exportOnce(killed);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_FALSE(again.output.contains("no edit written")) << again.output.toStdString();
    EXPECT_TRUE(contents(killed.source) == expected);
}

// The record of written heights cannot be kept (its folder takes no new file): the export
// stops before a byte of the source changes, and says why.
TEST(EditsExportKilledTest, ARecordThatCannotBeKeptLeavesTheSourceAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const RaisedGsfLine line = raisedGsfLine(project, dir);
    ASSERT_GE(line.fileId, 0);
    const QString &path = line.path;
    const QString &pointFile = line.pointFile;
    const QString folder = QFileInfo(pointFile).absolutePath();

    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    bool ok = true;
    {
        const Tvl::Testing::ReadOnlyFolder shut(folder);
        ASSERT_NE(shut.error(), 0);
        ok = exporter.run(project, nullptr);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1);
    const QString message = exporter.messages().front();
    EXPECT_TRUE(message.startsWith(path + " - The heights about to be written cannot be kept, no "
                                          "edit written: "
            + Tvl::Sp::WrittenHeights::pathFor(pointFile)))
        << message.toStdString();
    EXPECT_EQ(contents(path).toHex().toStdString(), line.source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(Tvl::Sp::WrittenHeights::pathFor(pointFile)));

    // With the folder open again the export writes the edit, once.
    PointEditsExport again({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    expectRaisedOnce(line, contents(path));
}

// Killed inside the write of the seventh ping, then the whole survey folder moved: the export
// run again there completes the cut write. Or killed after the third ping was written whole, the
// folder moved and the export killed there again inside the write of the seventh: the record
// the first kill left aside names a file that is gone and gives way, so that the second cut
// write is kept aside and completed. Either way the source ends byte for byte as one export
// leaves it, with nothing left aside.
TEST(EditsExportKilledTest, ACutWriteIsCompletedAfterTheFolderMoved)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));

    const struct
    {
        int firstKill;
        bool firstTorn;
        int killAfterTheMove; // 0: none
    } cases[] = { { 7, true, 0 }, { 3, false, 7 } };
    int trial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE("killed after ping " + std::to_string(c.firstKill) + ", then after "
            + std::to_string(c.killAfterTheMove));
        const QString first = dir.filePath(QStringLiteral("first%1").arg(trial));
        const Survey killed = copied(made, survey, first);
        ASSERT_FALSE(killed.source.isEmpty());
        ASSERT_TRUE(exportKilled(killed, c.firstKill, 0));
        if (c.firstTorn) {
            ASSERT_TRUE(tear(killed.source, c.firstKill));
        }
        const QString parent = dir.filePath(QStringLiteral("moved%1").arg(trial++));
        const QString second = parent + QStringLiteral("/elsewhere");
        ASSERT_TRUE(QDir().mkpath(parent));
        ASSERT_TRUE(QDir().rename(first, second));
        Survey moved;
        moved.indexPath = second + QDir(first).absoluteFilePath(killed.indexPath).mid(first.size());
        moved.source = second + killed.source.mid(first.size());
        ASSERT_TRUE(QFile::exists(moved.indexPath));
        ASSERT_TRUE(QFile::exists(moved.source));
        if (c.killAfterTheMove > 0) {
            ASSERT_TRUE(exportKilled(moved, c.killAfterTheMove, 0));
            ASSERT_TRUE(tear(moved.source, c.killAfterTheMove));
        }

        const ChildRun again = exportOnce(moved);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_FALSE(again.output.contains("no edit written")) << again.output.toStdString();
        EXPECT_EQ(contents(moved.source).toHex().toStdString(), expected.toHex().toStdString());
        EXPECT_EQ(keptAside(second), QStringList());
        const ChildRun further = exportOnce(moved);
        EXPECT_EQ(further.exitCode, 0) << further.output.toStdString();
        EXPECT_EQ(contents(moved.source).toHex().toStdString(), expected.toHex().toStdString());
    }
}

// A write cut short under the version before, whose record kept aside is summed whole after
// the record (CRC-16 of the X.25 form, as qChecksum gives it): the export run again completes it.
TEST(EditsExportKilledTest, ARecordKeptAsideByTheVersionBeforeIsCompleted)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    const QString folder = dir.filePath("killed");
    const Survey killed = copied(made, survey, folder);
    ASSERT_FALSE(killed.source.isEmpty());
    constexpr int cut = 7;
    ASSERT_TRUE(exportKilled(killed, cut, 0));
    ASSERT_TRUE(tear(killed.source, cut));
    const QStringList aside = keptAside(folder);
    ASSERT_EQ(aside.size(), 1);
    // Now: tag, place, source path, record length, CRC of those, record. Before: the record
    // before the CRC, which covers it too.
    QFile file(aside.front());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray now = file.readAll();
    Tvl::Util::ByteReader in(now);
    ASSERT_EQ(in.bytes(8), QByteArray("TVLHWIF2"));
    const qint64 position = in.i64();
    const QByteArray source = in.bytes(in.u32());
    const quint32 size = in.u32();
    in.u16();
    const QByteArray record = in.bytes(size);
    ASSERT_TRUE(in.ok());
    QByteArray before("TVLHWIF1");
    ByteWriter w(before);
    w.seek(before.size());
    w.i64(position);
    w.u32(quint32(source.size()));
    w.write(source);
    w.u32(size);
    w.write(record);
    w.u16(qChecksum(before.constData(), uint(before.size())));
    ASSERT_TRUE(file.resize(0));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(before), before.size());
    file.close();

    const ChildRun again = exportOnce(killed);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_FALSE(again.output.contains("no edit written")) << again.output.toStdString();
    EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(aside.front()));
}

// Killed inside the write of a ping into the copy beside the source and inside the write of a
// ping in place, in either order, and perhaps the survey folder moved: the record the copy's
// export kept aside does not keep the source's from being kept. Run again in place and into
// the copy, in either order, the source and the copy each end byte for byte as one export
// leaves them, with nothing left aside; after the move, only the source's record waits, for
// the export in place.
TEST(EditsExportKilledTest, AKillIntoTheCopyThenInPlaceEndsAsOneExportOfEach)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    const Survey reference = copied(made, survey, dir.filePath("referenceCopy"));
    ASSERT_FALSE(reference.source.isEmpty());
    const ChildRun once = exportOnce(reference, true);
    ASSERT_EQ(once.exitCode, 0) << once.output.toStdString();
    const QByteArray expectedCopy = contents(PointEditsExport::cloneFilePath(reference.source));
    ASSERT_TRUE(contents(reference.source) == gsfFile("GSF-v03.07", pingCount).bytes);

    const struct
    {
        int copyKill; // 0: none
        int inPlaceKill;
        bool inPlaceFirst;
        bool moved = false;
        bool copyKilledFirst = true;
    } cases[] = { { 7, 4, true }, { 7, 4, false }, { 4, 4, true }, { 4, 4, false },
        { 3, 9, true }, { 7, 4, true, true }, { 7, 4, false, true }, { 0, 4, false, true },
        { 7, 4, true, false, false }, { 7, 4, false, false, false }, { 7, 4, false, true, false } };
    int trial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE("copy cut in ping " + std::to_string(c.copyKill)
            + " (0: none), source in ping " + std::to_string(c.inPlaceKill)
            + (c.inPlaceFirst ? ", in place first" : ", copy first") + (c.moved ? ", moved" : "")
            + (c.copyKilledFirst ? "" : ", killed in place first"));
        const QString first = dir.filePath(QStringLiteral("killed%1").arg(trial));
        Survey killed = copied(made, survey, first);
        ASSERT_FALSE(killed.source.isEmpty());
        for (const bool intoCopy : { c.copyKilledFirst, !c.copyKilledFirst }) {
            const int cut = intoCopy ? c.copyKill : c.inPlaceKill;
            if (cut > 0) {
                ASSERT_TRUE(exportKilled(killed, cut, 0, false, intoCopy));
                ASSERT_TRUE(tear(intoCopy ? PointEditsExport::cloneFilePath(killed.source)
                                          : killed.source,
                    cut));
            }
        }
        QString folder = first;
        if (c.moved) {
            const QString parent = dir.filePath(QStringLiteral("moved%1").arg(trial));
            folder = parent + QStringLiteral("/elsewhere");
            ASSERT_TRUE(QDir().mkpath(parent));
            ASSERT_TRUE(QDir().rename(first, folder));
            killed.indexPath
                = folder + QDir(first).absoluteFilePath(killed.indexPath).mid(first.size());
            killed.source = folder + killed.source.mid(first.size());
            ASSERT_TRUE(QFile::exists(killed.indexPath));
        }
        ++trial;
        const QString copy = PointEditsExport::cloneFilePath(killed.source);
        for (const bool inPlace : { c.inPlaceFirst, !c.inPlaceFirst }) {
            const ChildRun again = exportOnce(killed, !inPlace);
            EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
            EXPECT_FALSE(again.output.contains("no edit written")) << again.output.toStdString();
            // After the move a record waits only for the source in place, which it may complete.
            if (c.moved) {
                EXPECT_EQ(keptAside(folder).size(), inPlace || c.inPlaceFirst ? 0 : 1);
            }
        }
        EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
        EXPECT_EQ(contents(copy).toHex().toStdString(), expectedCopy.toHex().toStdString());
        EXPECT_EQ(keptAside(folder), QStringList());
    }
}

// A folder lies where the record about to be written is kept aside: the edits are written
// all the same, and the export says that they were written without it.
TEST(EditsExportKilledTest, ARecordThatCannotBeKeptAsideIsSaid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const RaisedGsfLine line = raisedGsfLine(project, dir);
    ASSERT_GE(line.fileId, 0);
    const QString aside = Tvl::Sp::WrittenHeights::pathFor(line.pointFile) + ".inflight";
    ASSERT_TRUE(QDir().mkpath(aside));

    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, line.path } },
        { line.systemId }, false);
    EXPECT_FALSE(exporter.run(project, nullptr));
    EXPECT_EQ(exporter.messages(),
        QStringList { line.path
            + " - 6 ping(s) written without a copy of their record kept aside first (" + aside
            + " could not be written): a kill inside their write would have left them part "
              "written" });
    expectRaisedOnce(line, contents(line.path));

    // Cancelled once the first ping is written (the plan reports each of the six before): the
    // cancel says it too.
    CancelAtReport cancel(7);
    PointEditsExport cancelled({ { line.fileId, Tvl::Decode::FileType::Gsf, line.path } },
        { line.systemId }, false);
    EXPECT_FALSE(cancelled.run(project, &cancel));
    EXPECT_EQ(cancelled.messages(),
        QStringList({ "Operation cancelled.",
            line.path + " - 1 ping(s) written without a copy of their record kept aside first ("
                + aside
                + " could not be written): a kill inside their write would have left them part "
                  "written" }));
    expectRaisedOnce(line, contents(line.path));
}

// Killed inside the write into the copy beside the source, and inside the write into a backup
// of the same name in another folder: the source's export finds the first file and the one
// of its name both taken by records that wait for those files, writes its edits and says that
// it kept none of its records aside; the others' records stay for them.
TEST(EditsExportKilledTest, ASourceWhoseRecordsHaveNowhereToBeKeptSaysSo)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    const QString folder = dir.filePath("killed");
    const Survey killed = copied(made, survey, folder);
    ASSERT_FALSE(killed.source.isEmpty());
    Survey backup = killed;
    backup.source = dir.filePath("backup/line.gsf");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("backup")));
    ASSERT_TRUE(QFile::copy(killed.source, backup.source));
    ASSERT_TRUE(exportKilled(killed, 7, 0, false, true));
    ASSERT_TRUE(exportKilled(backup, 3, 0));
    const QStringList waiting = keptAside(folder);
    ASSERT_EQ(waiting.size(), 2);

    const ChildRun again = exportOnce(killed);
    EXPECT_EQ(again.exitCode, 1);
    const QString named = QString::number(pingCount) + " ping(s) written without a copy of their "
                                                       "record kept aside first (";
    EXPECT_TRUE(again.output.contains(killed.source + " - " + named)) << again.output.toStdString();
    EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
    EXPECT_EQ(keptAside(folder), waiting);
}

// Killed inside the write into the copy and inside the write in place, then the file removed
// from the project, or imported again: the records kept aside go with the record of written
// heights they were checked by, and a record of another file stays.
TEST(EditsExportKilledTest, RecordsKeptAsideGoWithTheRecordOfWrittenHeights)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    ASSERT_TRUE(dir.isValid() && made.isValid() && makeSurvey(made, survey));
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit() + "/data");
    for (const bool removed : { true, false }) {
        SCOPED_TRACE(removed ? "removed" : "imported again");
        const QString folder = dir.filePath(removed ? "removed" : "imported");
        const Survey killed = copied(made, survey, folder);
        ASSERT_FALSE(killed.source.isEmpty());
        ASSERT_TRUE(exportKilled(killed, 7, 0, false, true));
        ASSERT_TRUE(exportKilled(killed, 4, 0));
        ASSERT_EQ(keptAside(folder).size(), 2);
        ProjectManagement project;
        // The killed exports did not close the project.
        ASSERT_EQ(project.openProject(killed.indexPath, nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        const auto entry = project.getIndex().entries().begin();
        const QString pointFile = project.getIndex().getFilePath(entry);
        const QString written = Tvl::Sp::WrittenHeights::pathFor(pointFile);
        ASSERT_TRUE(QFile::exists(written));
        const QString other = QFileInfo(pointFile).absolutePath() + "/other.tvlres.written.inflight";
        ASSERT_TRUE(QFile::copy(keptAside(folder).front(), other));
        if (removed) {
            project.removeFiles({ QFileInfo(pointFile).fileName() });
        } else {
            AddFilesSetup s;
            s.files = QStringList { killed.source };
            s.lastFolder = QFileInfo(killed.source).absolutePath();
            s.reimportExisting = true;
            ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
            ASSERT_EQ(project.getIndex().entries().size(), 1u);
        }
        EXPECT_FALSE(QFile::exists(written));
        EXPECT_EQ(keptAside(folder).join('\n').toStdString(), other.toStdString());
        project.closeProject();
    }
}

// Killed inside the write of a ping into the copy, then another program changes that ping in
// the source: the record kept aside of the copy's write completes no ping of the source, which
// is refused as changed and left as the other program left it.
TEST(EditsExportKilledTest, ARecordOfTheCopyCompletesNoPingOfTheSource)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    ASSERT_TRUE(dir.isValid() && made.isValid() && makeSurvey(made, survey));
    constexpr int cut = 7;
    const QString folder = dir.filePath("killed");
    const Survey killed = copied(made, survey, folder);
    ASSERT_FALSE(killed.source.isEmpty());
    ASSERT_TRUE(exportKilled(killed, cut, 0, false, true));
    ASSERT_EQ(keptAside(folder).size(), 1);
    const SourceFile original = gsfFile("GSF-v03.07", pingCount);
    const Span depth = original.spans[size_t(cut - 1)][1][0];
    {
        QFile file(killed.source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(depth.at));
        QByteArray other = original.bytes.mid(int(depth.at), int(depth.size));
        for (char &byte : other)
            byte = char(~byte);
        ASSERT_EQ(file.write(other), other.size());
    }
    const QByteArray left = contents(killed.source);
    const ChildRun again = exportOnce(killed);
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.output.contains(killed.source
        + " - 1 ping(s) whose heights an earlier export wrote were changed since by another "
          "program, no edit written"))
        << again.output.toStdString();
    EXPECT_TRUE(contents(killed.source) == left);
}

// Killed inside the write of a ping in place, then the whole folder copied elsewhere, the
// first left where it was: the copy's export completes the cut write from the record the
// folder's copy holds, which names the first folder's source.
TEST(EditsExportKilledTest, ACopyOfTheFolderCompletesItsCutWrite)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    constexpr int cut = 5;
    const QString folder = dir.filePath("killed");
    Survey killed = copied(made, survey, folder);
    ASSERT_FALSE(killed.source.isEmpty());
    ASSERT_TRUE(exportKilled(killed, cut, 0));
    ASSERT_TRUE(tear(killed.source, cut));
    ASSERT_TRUE(copyTree(folder, dir.filePath("copied")));
    const QString root = QDir(folder).absolutePath();
    const Survey copy { dir.filePath("copied") + QDir(root).absoluteFilePath(killed.indexPath).mid(root.size()),
        dir.filePath("copied") + killed.source.mid(root.size()) };
    const ChildRun again = exportOnce(copy);
    EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(contents(copy.source).toHex().toStdString(), expected.toHex().toStdString());
}

// Memory run out right after the sixth ping written in place, and the export killed while the
// six records are put back: before the write of each of them, and inside one. The next export
// ends the source as one export leaves it, with nothing kept aside; not killed, the source is
// as it was.
TEST(EditsExportKilledTest, AKillWhileAFailuresWritesArePutBackEndsAsOneExport)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    constexpr int written = 6;
    const QByteArray original = gsfFile("GSF-v03.07", pingCount).bytes;
    int trial = 0;
    for (int putBack = 1; putBack <= written + 1; ++putBack) {
        for (const bool torn : { false, true }) {
            if (putBack > written && torn)
                continue;
            SCOPED_TRACE("killed before put back " + std::to_string(putBack)
                + (putBack > written ? " (none)" : "") + (torn ? ", inside it" : ""));
            const QString folder = dir.filePath(QStringLiteral("killed%1").arg(trial++));
            const Survey killed = copied(made, survey, folder);
            ASSERT_FALSE(killed.source.isEmpty());
            // Each write of the source counted, those of the writes and then of the put back.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
            environment.insert(QStringLiteral("TVL_KILL_FOLDER"), QFileInfo(killed.source).absolutePath());
            environment.insert(QStringLiteral("TVL_KILL_NAME"), QFileInfo(killed.source).fileName());
            environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(written + putBack));
            Tvl::Testing::letPreloadComeFirst(environment);
            QProcess child;
            child.setProcessEnvironment(environment);
            // The plan reports each ping first.
            child.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD),
                childArguments(killed, false)
                    << QStringLiteral("--fail-at") << QString::number(pingCount + written));
            ASSERT_TRUE(child.waitForFinished(120000));
            const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
            if (putBack > written) {
                ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
                EXPECT_TRUE(output.contains(QStringLiteral("memory), no edit written into it")))
                    << output.toStdString();
                EXPECT_TRUE(contents(killed.source) == original);
                EXPECT_EQ(keptAside(folder), QStringList());
            } else {
                ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();
                // The last ping written is put back first.
                if (torn) {
                    ASSERT_TRUE(tear(killed.source, written + 1 - putBack));
                }
            }
            const ChildRun again = exportOnce(killed);
            EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
            EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
            EXPECT_EQ(keptAside(folder), QStringList());
        }
    }
}

// A folder lies where the records about to be written are kept as they were first: nothing is
// written, and the export says why. With the folder gone, the next export writes the edit.
TEST(EditsExportKilledTest, RecordsThatCannotBeKeptAsTheyWereAreNotWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const RaisedGsfLine line = raisedGsfLine(project, dir);
    ASSERT_GE(line.fileId, 0);
    const QString before = Tvl::Sp::WrittenHeights::pathFor(line.pointFile) + ".before";
    ASSERT_TRUE(QDir().mkpath(before));

    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, line.path } },
        { line.systemId }, false);
    EXPECT_FALSE(exporter.run(project, nullptr));
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    const QString told = exporter.messages().front();
    EXPECT_TRUE(told.startsWith(line.path
        + " - The records about to be written cannot be kept as they were first (" + before + ": "))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith("), no edit written into it")) << told.toStdString();
    EXPECT_TRUE(contents(line.path) == line.source.bytes);

    ASSERT_TRUE(QDir(before).removeRecursively());
    PointEditsExport again({ { line.fileId, Tvl::Decode::FileType::Gsf, line.path } },
        { line.systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    expectRaisedOnce(line, contents(line.path));
    EXPECT_FALSE(QFileInfo::exists(before));
}

// A copy an earlier export left beside the source, and the export into the copy killed part
// way: the next export into the copy ends it as one export leaves it, with nothing left beside
// it, the source as it was.
TEST(EditsExportKilledTest, AKillIntoACopyOverAnEarlierOneEndsAsOneExport)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    const Survey reference = copied(made, survey, dir.filePath("referenceCopy"));
    ASSERT_FALSE(reference.source.isEmpty());
    ASSERT_EQ(exportOnce(reference, true).exitCode, 0);
    const QByteArray expectedCopy = contents(PointEditsExport::cloneFilePath(reference.source));
    const QByteArray original = gsfFile("GSF-v03.07", pingCount).bytes;
    for (const int cut : { 1, 4, pingCount }) {
        SCOPED_TRACE("killed after ping " + std::to_string(cut));
        const QString folder = dir.filePath(QStringLiteral("killed%1").arg(cut));
        const Survey killed = copied(made, survey, folder);
        ASSERT_FALSE(killed.source.isEmpty());
        const QString copy = PointEditsExport::cloneFilePath(killed.source);
        {
            QFile earlier(copy);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            ASSERT_EQ(earlier.write("what an earlier export left"), 27);
        }
        ASSERT_TRUE(exportKilled(killed, cut, 0, false, true));
        const ChildRun again = exportOnce(killed, true);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_EQ(contents(copy).toHex().toStdString(), expectedCopy.toHex().toStdString());
        EXPECT_TRUE(contents(killed.source) == original);
        EXPECT_EQ(QDir(QFileInfo(copy).absolutePath()).entryList(QDir::Files),
            QStringList({ QFileInfo(copy).fileName(), QFileInfo(killed.source).fileName() }));
        EXPECT_EQ(keptAside(folder), QStringList());
    }
}

// A copy an earlier export left beside the source, and the export into the copy killed right
// before each of its file-changing calls on the copy (moving it aside, making the new one, its
// writes): the earlier copy is never lost. An export then failing part way (memory run out)
// leaves the earlier copy as it was, nothing beside it; the one after ends the copy as one
// export leaves it.
TEST(EditsExportKilledTest, AKillAtEachStepOfACopyOverAnEarlierOneKeepsTheEarlierCopy)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    ASSERT_TRUE(surveyAndReference(dir, made, survey, expected));
    const Survey reference = copied(made, survey, dir.filePath("referenceCopy"));
    ASSERT_FALSE(reference.source.isEmpty());
    ASSERT_EQ(exportOnce(reference, true).exitCode, 0);
    const QByteArray expectedCopy = contents(PointEditsExport::cloneFilePath(reference.source));
    const QByteArray original = gsfFile("GSF-v03.07", pingCount).bytes;
    const QByteArray earlierBytes = QByteArrayLiteral("what an earlier export left");
    bool finished = false;
    for (int call = 1; call < 200 && !finished; ++call) {
        SCOPED_TRACE("killed before call " + std::to_string(call));
        const QString folder = dir.filePath(QStringLiteral("killed%1").arg(call));
        const Survey killed = copied(made, survey, folder);
        ASSERT_FALSE(killed.source.isEmpty());
        const QString copy = PointEditsExport::cloneFilePath(killed.source);
        {
            QFile earlier(copy);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            ASSERT_EQ(earlier.write(earlierBytes), earlierBytes.size());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
        environment.insert(QStringLiteral("TVL_KILL_FOLDER"), QFileInfo(copy).absolutePath());
        environment.insert(QStringLiteral("TVL_KILL_NAME"), QFileInfo(copy).fileName());
        environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(call));
        Tvl::Testing::letPreloadComeFirst(environment);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD), childArguments(killed, true));
        ASSERT_TRUE(child.waitForFinished(120000));
        finished = child.exitStatus() == QProcess::NormalExit;
        if (finished) {
            EXPECT_EQ(child.exitCode(), 0);
            EXPECT_EQ(contents(copy).toHex().toStdString(), expectedCopy.toHex().toStdString());
            continue;
        }
        const QString aside = copy + QStringLiteral(".previous");
        EXPECT_TRUE(contents(copy) == earlierBytes || contents(aside) == earlierBytes);

        QProcess failing;
        failing.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD),
            childArguments(killed, true)
                << QStringLiteral("--fail-at") << QString::number(pingCount + 3));
        ASSERT_TRUE(failing.waitForFinished(120000));
        const QString told = QString::fromLocal8Bit(failing.readAllStandardOutput());
        EXPECT_TRUE(told.contains(QStringLiteral("memory), no edit written into it")))
            << told.toStdString();
        EXPECT_TRUE(contents(copy) == earlierBytes);
        EXPECT_FALSE(QFileInfo::exists(aside));

        const ChildRun again = exportOnce(killed, true);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_EQ(contents(copy).toHex().toStdString(), expectedCopy.toHex().toStdString());
        EXPECT_TRUE(contents(killed.source) == original);
        EXPECT_EQ(QDir(QFileInfo(copy).absolutePath()).entryList(QDir::Files),
            QStringList({ QFileInfo(copy).fileName(), QFileInfo(killed.source).fileName() }));
    }
    EXPECT_TRUE(finished);
}

// An export in place killed part way leaves the records it changed, as they were, beside the
// record of written heights: a file removed from the project or imported again takes them with
// that record.
TEST(EditsExportKilledTest, RecordsKeptAsTheyWereGoWithTheRecordOfWrittenHeights)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    ASSERT_TRUE(dir.isValid() && made.isValid() && makeSurvey(made, survey));
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit() + "/data");
    for (const bool removed : { true, false }) {
        SCOPED_TRACE(removed ? "removed" : "imported again");
        const QString folder = dir.filePath(removed ? "removed" : "imported");
        const Survey killed = copied(made, survey, folder);
        ASSERT_FALSE(killed.source.isEmpty());
        ASSERT_TRUE(exportKilled(killed, 4, 0));
        ProjectManagement project;
        ASSERT_EQ(
            project.openProject(killed.indexPath, nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        const auto entry = project.getIndex().entries().begin();
        const QString pointFile = project.getIndex().getFilePath(entry);
        const QString before
            = Tvl::Sp::WrittenHeights::pathFor(pointFile) + QStringLiteral(".before");
        ASSERT_TRUE(QFile::exists(before));
        if (removed) {
            project.removeFiles({ QFileInfo(pointFile).fileName() });
        } else {
            AddFilesSetup s;
            s.files = QStringList { killed.source };
            s.lastFolder = QFileInfo(killed.source).absolutePath();
            s.reimportExisting = true;
            ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
            ASSERT_EQ(project.getIndex().entries().size(), 1u);
        }
        EXPECT_FALSE(QFile::exists(before));
        project.closeProject();
    }
}

namespace {

// The export in place (failing with memory run out after failAt reports, when given) killed
// right before each file-changing call on what it keeps beside the project's point file, until
// it runs to its end: each time, run again, the source ends as one export leaves it, with
// nothing left beside it; not killed, a failing export leaves the source as it was. The number
// of kills.
int killAtEachCallBesidePointFile(int failAt)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    QByteArray expected;
    EXPECT_TRUE(surveyAndReference(dir, made, survey, expected));
    bool finished = false;
    int kills = 0;
    for (int call = 1; call < 400 && !finished; ++call) {
        SCOPED_TRACE("killed before call " + std::to_string(call));
        const QString folder = dir.filePath(QStringLiteral("killed%1").arg(call));
        const Survey killed = copied(made, survey, folder);
        EXPECT_FALSE(killed.source.isEmpty());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
        environment.insert(
            QStringLiteral("TVL_KILL_FOLDER"), QFileInfo(killed.indexPath).absolutePath());
        environment.insert(QStringLiteral("TVL_KILL_NAME"), QFileInfo(killed.source).fileName());
        environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(call));
        Tvl::Testing::letPreloadComeFirst(environment);
        QProcess child;
        child.setProcessEnvironment(environment);
        QStringList arguments = childArguments(killed, false);
        if (failAt > 0)
            arguments << QStringLiteral("--fail-at") << QString::number(failAt);
        child.start(QStringLiteral(TVL_EDITS_EXPORT_CHILD), arguments);
        EXPECT_TRUE(child.waitForFinished(120000));
        finished = child.exitStatus() == QProcess::NormalExit;
        if (finished && failAt > 0) {
            EXPECT_TRUE(contents(killed.source) == gsfFile("GSF-v03.07", pingCount).bytes);
            const ChildRun again = exportOnce(killed);
            EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        } else if (!finished) {
            ++kills;
            const ChildRun again = exportOnce(killed);
            EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        }
        EXPECT_EQ(contents(killed.source).toHex().toStdString(), expected.toHex().toStdString());
        EXPECT_EQ(keptAside(folder), QStringList());
        QStringList before;
        for (QDirIterator it(folder, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".before")))
                before << path;
        }
        EXPECT_EQ(before, QStringList());
    }
    EXPECT_TRUE(finished);
    return kills;
}

} // namespace

// An export in place killed right before each file-changing call on what it keeps beside the
// project's point file (the record of written heights, the record in flight, the records as they
// were): run again, the source ends as one export leaves it, with nothing left beside it.
TEST(EditsExportKilledTest, AKillAtEachCallBesideThePointFileEndsAsOneExport)
{
    // Each ping's record in flight, and the first record as it was (the rest go in one batch).
    EXPECT_GE(killAtEachCallBesidePointFile(0), pingCount + 1);
}

// The same for an export that runs out of memory after its sixth ping written, while what it
// kept is written and while its six records are put back (each kept in flight as it goes back).
TEST(EditsExportKilledTest, AKillAtEachCallBesideThePointFileWhileAFailureIsPutBackEndsAsOneExport)
{
    // The plan reports each ping first.
    EXPECT_GE(killAtEachCallBesidePointFile(pingCount + 6), 6 + 1 + 6);
}

// The records an export in place killed part way kept as they were go with the next export of
// the file, also one into the copy beside it, which changes nothing of the source.
TEST(EditsExportKilledTest, RecordsKeptAsTheyWereGoWithTheNextExportOfTheFile)
{
    QTemporaryDir dir;
    QTemporaryDir made;
    Survey survey;
    ASSERT_TRUE(dir.isValid() && made.isValid() && makeSurvey(made, survey));
    for (const bool intoCopy : { true, false }) {
        SCOPED_TRACE(intoCopy ? "into the copy" : "in place");
        const Survey killed = copied(made, survey, dir.filePath(intoCopy ? "copy" : "inPlace"));
        ASSERT_FALSE(killed.source.isEmpty());
        ASSERT_TRUE(exportKilled(killed, 4, 0));
        QStringList before;
        for (QDirIterator it(QFileInfo(killed.indexPath).absolutePath()); it.hasNext();) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".before")))
                before << path;
        }
        ASSERT_EQ(before.size(), 1);
        const ChildRun again = exportOnce(killed, intoCopy);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_FALSE(QFile::exists(before.front()));
    }
}

// A line long enough that what is kept of its raised records to put them back fills a batch on
// disk (about 50 bytes a ping), the export killed after the first record kept, after the last
// before the batch is due, right after it (its write runs on a thread of its own, so the kill may
// find it whole, in part or not at all on the disk) and at the last ping, long after it is written:
// run again, every depth of the source is raised once, with nothing left beside the point file.
TEST(EditsExportKilledTest, AKillAtABatchOfKeptRecordsEndsAsOneExport)
{
    constexpr int pings = 200000;
    QTemporaryDir made;
    QTemporaryDir dir;
    ASSERT_TRUE(made.isValid() && dir.isValid());
    const SourceFile source = gsfFile("GSF-v03.07", pings);
    Survey survey;
    QString before;
    {
        ProjectManagement project;
        const qint32 fileId = projectOf(project, made, QStringLiteral("line.gsf"), source.bytes);
        ASSERT_GE(fileId, 0);
        ASSERT_GE(raiseEveryPing(project, fileId, 0.25f, size_t(pings)), 0);
        ASSERT_TRUE(project.saveProject());
        survey.indexPath = project.getIndex().indexFilePath();
        survey.source = made.filePath(QStringLiteral("src/line.gsf"));
        before = Tvl::Sp::WrittenHeights::pathFor(
                     project.getIndex().getFilePath(project.getIndex().find(fileId)))
            + QStringLiteral(".before");
        ASSERT_TRUE(project.closeProject());
    }
    const QString root = QDir(made.path()).absolutePath();
    qint64 first = 0;
    qint64 batch = 0;
    for (int kill = 0; kill < 4; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const QString folder = dir.filePath(QStringLiteral("killed%1").arg(kill));
        const Survey killed = copied(made, survey, folder);
        ASSERT_FALSE(killed.source.isEmpty());
        const QString keptThere = folder + before.mid(root.size());
        // The plan reports each ping first, the writes each ping after it.
        const int written = kill == 0 ? 2 : kill == 3 ? pings : int(1 + batch + (kill - 1));
        ASSERT_TRUE(exportKilled(killed, pings + written, 0, true));
        const qint64 kept = QFileInfo(keptThere).size();
        if (kill == 0) {
            ASSERT_GT(kept, 0);
            first = kept;
            batch = RecordsBefore::defaultBatchBytes / first;
        } else if (kill == 2) {
            // Killed before, during or after that write.
            EXPECT_TRUE(kept >= first && kept <= first * (1 + batch)) << kept;
        } else {
            EXPECT_EQ(kept, kill == 1 ? first : first * (1 + batch));
        }
        EXPECT_NE(contents(killed.source), source.bytes);

        const ChildRun again = exportOnce(killed);
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        EXPECT_EQ(depthsNotRaisedBy(source, contents(killed.source), 25), 0);
        EXPECT_FALSE(QFile::exists(keptThere));
        EXPECT_EQ(keptAside(folder), QStringList());
        QDir(folder).removeRecursively();
    }
}
