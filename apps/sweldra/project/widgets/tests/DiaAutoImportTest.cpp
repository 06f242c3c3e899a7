#include "BoxAnswerer.h"

#include "project/widgets/DiaAutoImport.h"

#include "testing/BytesNamedFiles.h"
#include "testing/ExfatDisk.h"
#include "testing/ForeignRecorder.h"
#include "testing/TwoAccountsTest.h"
#include "testing/SambaShare.h"
#include "testing/SshfsShare.h"
#include "util/FilePaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

void write(const QString &path, const QByteArray &bytes = "points")
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// What one OnNewFiles call reported.
struct Report
{
    QStringList files;
    bool filter = false;
};

class DiaAutoImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&dialog, &DiaAutoImport::OnNewFiles,
            [this](const QStringList &files, bool filter) { spy.push_back({ files, filter }); });
        dialog.setMonitorFolder(dir.path());
        dialog.setKnownFiles({ "/project/line1.all.tvlres" });
    }
    QString path(const QString &name) const { return QDir::cleanPath(dir.path() + "/" + name); }
    // Two checks: where leases are not offered a file must stay the same over one period.
    void check()
    {
        dialog.OnCheckFiles();
        dialog.OnCheckFiles();
    }

    std::vector<Report> spy;
    QTemporaryDir dir;
    DiaAutoImport dialog { QStringLiteral("Tvl Default") };
};

} // namespace

TEST(AutoImportSettingsTest, NameFiltersOfTheResultReaders)
{
    EXPECT_EQ(AutoImportSettings::defaultNameFilters(),
        (QStringList { "*.tvlres", "*.fau", "*.pts", "*.xyz", "*.gsf", "*.all", "*.las", "*.laz",
            "*.hs2", "*.hs2x", "*.pds", "*.mbes", "*.sff", "*.wmbf", "*.kmall" }));
    EXPECT_EQ(AutoImportSettings().checkInterval, 1000);
}

TEST_F(DiaAutoImportTest, FilesAtTheStartAreAddedOnYes)
{
    for (const char *name : { "a.xyz", "b.gsf", "c.kmall" })
        write(path(name));
    // Known to the project, or of a kind that is never imported automatically.
    for (const char *name : { "line1.all", "LINE1.ALL", "notes.txt", "survey.qpd" })
        write(path(name));
    {
        BoxAnswerer yes(QMessageBox::Yes);
        dialog.OnStartStopMonitoring();
        ASSERT_EQ(yes.texts.size(), 1);
        EXPECT_EQ(yes.texts[0], "The folder contains 3 files that are not yet part of the project, do "
                                "you wish to add them now?");
    }
    EXPECT_TRUE(dialog.isMonitoring());
    EXPECT_EQ(dialog.statusText(), "MONITOR");
    EXPECT_TRUE(dialog.historyText().contains("] Found 3 files on Startup that will be added"));
    // line1.all and LINE1.ALL are listed; the text and QPD files are not.
    EXPECT_TRUE(dialog.historyText().contains("] Start Folder Watch - found 2 files on start"));
    check();
    ASSERT_EQ(spy.size(), 1);
    QStringList reported = spy[0].files;
    reported.sort();
    EXPECT_EQ(reported, (QStringList { path("a.xyz"), path("b.gsf"), path("c.kmall") }));
    EXPECT_FALSE(spy[0].filter);
    EXPECT_EQ(dialog.filesRead(), 3);
    check();
    EXPECT_EQ(spy.size(), 1);
    saveScreenshot(&dialog, "DiaAutoImport");
}

// A name that is not UTF-8 cannot be opened: the history names it once, at the start and when
// it comes in, and the readable file beside it is reported.
TEST_F(DiaAutoImportTest, FilesWhoseNamesAreNotUtf8AreNamedInTheHistory)
{
    const Tvl::Testing::Utf8FileNames utf8;
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".xyz"));
    BoxAnswerer no(QMessageBox::No);
    dialog.OnStartStopMonitoring();
    const QString told = "Not imported, its name is not valid UTF-8 (rename it to import it): ";
    for (const char *shown : Tvl::Testing::undecodableShownStems)
        EXPECT_EQ(dialog.historyText().count(told + shown + ".xyz"), 1) << shown;
    write(path("ok2.xyz"));
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(dir.path(), "Gr\xfcn.xyz", "1 2 3\n"));
    check();
    check();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].files, QStringList { path("ok2.xyz") });
    EXPECT_EQ(dialog.historyText().count(told + "Gr\\xFCn.xyz"), 1) << dialog.historyText().toStdString();
    EXPECT_EQ(dialog.historyText().count(told), 4);
    EXPECT_EQ(dialog.filesRead(), 1);
}

TEST_F(DiaAutoImportTest, NoKeepsThemOutWhileTheRunLasts)
{
    write(path("a.xyz"));
    {
        BoxAnswerer no(QMessageBox::No);
        dialog.OnStartStopMonitoring();
    }
    check();
    EXPECT_EQ(spy.size(), 0);
    write(path("b.xyz"));
    check();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].files, QStringList { path("b.xyz") });
    dialog.OnStartStopMonitoring();
    EXPECT_TRUE(dialog.historyText().contains("] Stopped Folder Watch"));
    EXPECT_EQ(dialog.statusText(), "IDLE");
    // A new start asks again about the file that was declined.
    BoxAnswerer yes(QMessageBox::Yes);
    dialog.OnStartStopMonitoring();
    ASSERT_EQ(yes.texts.size(), 1);
    EXPECT_TRUE(yes.texts[0].startsWith("The folder contains 1 files"));
    check();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1].files, QStringList { path("a.xyz") });
    EXPECT_EQ(dialog.filesRead(), 2);
}

TEST_F(DiaAutoImportTest, AFileStillOpenElsewhereWaits)
{
    BoxAnswerer yes(QMessageBox::Yes);
    dialog.OnStartStopMonitoring();
    {
        QFile writer(path("growing.all"));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("part");
        writer.flush();
        const Tvl::Util::WriteLease lease = Tvl::Util::probeWriteLease(path("growing.all"));
        if (lease == Tvl::Util::WriteLease::Unsupported)
            GTEST_SKIP() << "no leases on this file system";
        EXPECT_EQ(lease, Tvl::Util::WriteLease::Busy);
        check();
        EXPECT_EQ(spy.size(), 0);
    }
    EXPECT_EQ(Tvl::Util::probeWriteLease(path("growing.all")), Tvl::Util::WriteLease::Granted);
    dialog.OnCheckFiles();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].files, QStringList { path("growing.all") });
    EXPECT_TRUE(dialog.historyText().contains("] New File: growing.all"));
}

TEST_F(DiaAutoImportTest, CloseWhileIdleStoresTheChoices)
{
    QSettings().remove("DiaAutoImport");
    dialog.OnFilter();
    dialog.reject();
    QSettings settings;
    EXPECT_EQ(settings.value("DiaAutoImport/MonitorFolder").toString(), dir.path());
    EXPECT_TRUE(settings.contains("DiaAutoImport/geometry"));
    DiaAutoImport again(QStringLiteral("Tvl Default"));
    EXPECT_EQ(again.settings().monitorFolder, dir.path());
    settings.remove("DiaAutoImport");
}

TEST_F(DiaAutoImportTest, FilesNotAddedAreReportedAgainAtTheNextCheck)
{
    BoxAnswerer yes(QMessageBox::Yes);
    dialog.OnStartStopMonitoring();
    write(path("a.xyz"));
    check();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(dialog.filesRead(), 1);
    dialog.notAdded(spy[0].files);
    EXPECT_EQ(dialog.filesRead(), 0);
    EXPECT_TRUE(dialog.historyText().contains("] Not added, looked for again: a.xyz"));
    check();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1].files, QStringList { path("a.xyz") });
    EXPECT_EQ(dialog.filesRead(), 1);
    check();
    EXPECT_EQ(spy.size(), 2);
}

// A season's project: known whatever the case when some point file's path holds the name, as
// QString::contains without regard to case tells, also for letters beyond ASCII, for names
// reported since and after a report was taken back.
TEST_F(DiaAutoImportTest, KnownAsAnyPointFilePathHoldsTheName)
{
    QStringList known;
    for (int i = 0; i < 2000; ++i)
        known
            << QStringLiteral("/survey/Project/line%1.all.tvlres").arg(i, 5, 10, QLatin1Char('0'));
    known << QStringLiteral("/survey/Project/Ärger_Straße_ΣΟΦΙΑ.xyz.tvlres")
          << QStringLiteral("/survey/Project/") + QString::fromUcs4(U"\U00010400deseret.gsf.tvlres")
          << QStringLiteral("/survey/Project/İstanbul.pts.tvlres")
          << QStringLiteral("C:\\old\\Back\\slash.xyz.tvlres");
    dialog.setKnownFiles(known);
    const QStringList names { "line00000.all", "LINE01999.ALL", "line02000.all", "ine0123",
        "line00042.all.tvlres", "line00042.all.tvlres.x", "tvlres", "project", "Project/line",
        "ärger_straße_σοφια.xyz", "ÄRGER_STRASSE_ΣΟΦΙΑ.xyz", "straße_σοφιa", "σοφια.XYZ",
        QString::fromUcs4(U"\U00010428DESERET.GSF"), QString::fromUcs4(U"\U00010428x"),
        "i̇stanbul.pts", "istanbul.pts", "İSTANBUL.PTS", "back\\SLASH.xyz", "slash.xyz",
        "absent.xyz", "e", "new1.xyz", "NEW1.XYZ", "ew1", "new2.xyz" };
    const auto oracle = [&known](const QString &name) {
        return std::any_of(known.begin(), known.end(),
            [&name](const QString &k) { return k.contains(name, Qt::CaseInsensitive); });
    };
    const auto compare = [&](const char *when) {
        for (const QString &name : names)
            EXPECT_EQ(dialog.isKnown(name), oracle(name)) << when << ": " << name.toStdString();
    };
    compare("as given");
    // Pieces of the known paths in changed case, some with a letter changed.
    std::mt19937 random(187);
    for (int k = 0; k < 400; ++k) {
        const QString &from = known.at(int(random() % unsigned(known.size())));
        const int at = int(random() % unsigned(from.size()));
        QString piece = from.mid(at, 1 + int(random() % 24u));
        for (QChar &c : piece)
            c = random() % 2 ? c.toUpper() : c.toLower();
        if (random() % 3 == 0)
            piece[int(random() % unsigned(piece.size()))] = QLatin1Char('7');
        if (piece.contains(QLatin1Char('/')))
            continue;
        EXPECT_EQ(dialog.isKnown(piece), oracle(piece)) << piece.toStdString();
    }
    EXPECT_TRUE(dialog.isKnown("line00000.all"));
    EXPECT_FALSE(dialog.isKnown("line02000.all"));
    EXPECT_TRUE(dialog.isKnown(QStringLiteral("ÄRGER_STRASSE_ΣΟΦΙΑ.xyz").replace("SS", "ß")));

    // Reported since, and one of them taken back.
    write(path("new1.xyz"));
    write(path("new2.xyz"));
    check();
    ASSERT_EQ(spy.size(), 1);
    known << "new1.xyz"
          << "new2.xyz";
    compare("after a report");
    dialog.notAdded({ path("new2.xyz") });
    known.removeAll("new2.xyz");
    compare("after a report taken back");
    EXPECT_FALSE(dialog.isKnown("new2.xyz"));
}

// Seen names are told apart without regard to case; a name taken back leaves its other
// spelling seen.
TEST_F(DiaAutoImportTest, SeenWithoutRegardToCase)
{
    write(path("a.xyz"));
    {
        BoxAnswerer no(QMessageBox::No);
        dialog.OnStartStopMonitoring();
    }
    write(path("A.XYZ"));
    write(path("b.xyz"));
    check();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0].files, QStringList { path("b.xyz") });
    write(path("B.XYZ"));
    check();
    EXPECT_EQ(spy.size(), 1);
    // Taken back, the name is looked for again in both spellings: the first listed is
    // reported, and the other is then seen.
    dialog.notAdded({ path("b.xyz") });
    check();
    ASSERT_EQ(spy.size(), 2);
    ASSERT_EQ(spy[1].files.size(), 1);
    EXPECT_EQ(QFileInfo(spy[1].files[0]).fileName().compare("b.xyz", Qt::CaseInsensitive), 0);
    check();
    EXPECT_EQ(spy.size(), 2);
}

// A check that runs while the History line of a new file is shown (a check slower than the
// period on a large folder) does not report that file a second time.
TEST_F(DiaAutoImportTest, ACheckInsideACheckReportsAFileOnce)
{
    dialog.OnStartStopMonitoring();
    write(path("a.xyz"));
    QTimer::singleShot(0, &dialog, [this] { dialog.OnCheckFiles(); });
    check();
    QCoreApplication::processEvents();
    int reports = 0;
    for (const Report &report : spy)
        reports += report.files.count(path("a.xyz"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(dialog.filesRead(), 1);
}

namespace {

// The recording watched: another computer (the recorder, through the first folder) records a
// line onto a share that this one (Auto Import, through the second folder) watches, its clock
// six minutes behind, ahead or level with this one. The line is not taken while it grows,
// however long, nor at once after; it is taken whole once it stayed unchanged longer than a
// share's attribute cache, timed by this machine's clock, with the lock of a recorder that died
// there still beside it. A file whose recording was finished (no lock) waits out the same time.
// Waits, at most 5 s, until the watching client sees the file at a size other than the last.
bool seenToGrow(const QString &path, qint64 &lastSize)
{
    for (int i = 0; i < 500; ++i) {
        const qint64 size = QFileInfo(path).size();
        if (size != lastSize) {
            lastSize = size;
            return true;
        }
        QThread::msleep(10);
    }
    return false;
}

// The dialog watching the folder, timed by the test's clock, its reports kept.
void watchWith(DiaAutoImport &dialog, const QString &folder, const qint64 &now, std::vector<Report> &spy)
{
    dialog.setClock([&now] { return now; });
    QObject::connect(&dialog, &DiaAutoImport::OnNewFiles,
        [&spy](const QStringList &files, bool filter) { spy.push_back({ files, filter }); });
    dialog.setMonitorFolder(folder);
    dialog.setKnownFiles({ "/project/line1.all.tvlres" });
}

void takenWholeOnceStopped(const QString &recorded, const QString &watched,
    const std::vector<int> &offsets = { -360, 0, 360 })
{
    ASSERT_FALSE(Tvl::Util::leaseSeesEveryWriter(watched));
    const qint64 quiet = Tvl::Util::ChangeWatch::quietMilliseconds;
    int line = 0;
    for (const int offset : offsets) {
        for (const bool lockLeft : { true, false }) {
            SCOPED_TRACE(testing::Message() << "the other clock " << offset << " s off, lock "
                                            << (lockLeft ? "left" : "gone"));
            // A folder of its own for each recording, so that none sees the one before.
            const QString run = QStringLiteral("/run%1").arg(++line);
            ASSERT_TRUE(QDir().mkpath(recorded + run));
            const QString base = recorded + run + QStringLiteral("/0001_line");
            const QString result = base + QStringLiteral(".tvlres");
            const QString raw = base + QStringLiteral(".tvlraw");
            const QString lock = Tvl::Util::recordingLockPath(raw);
            const QString seenResult = watched + run + QStringLiteral("/0001_line.tvlres");
            qint64 now = 5000;
            qint64 seenSize = -1;
            std::vector<Report> spy;
            DiaAutoImport dialog(QStringLiteral("Tvl Default"));
            watchWith(dialog, watched + run, now, spy);
            dialog.OnStartStopMonitoring();
            ASSERT_TRUE(dialog.isMonitoring());

            write(raw);
            write(result);
            write(lock, "4242\nOrvix\nsurvey-pc-2\n" + QByteArray(32, '7') + "\n" + QByteArray(36, '7') + "\n");
            {
                Tvl::Testing::ForeignRecorder recorder({ result, raw }, { lock }, offset);
                ASSERT_TRUE(recorder.running());
                for (int step = 0; step < 8; ++step) {
                    ASSERT_TRUE(recorder.waitForGrowth());
                    ASSERT_TRUE(seenToGrow(seenResult, seenSize));
                    now += quiet / 4;
                    dialog.OnCheckFiles();
                    ASSERT_TRUE(spy.empty()) << step << " at " << QFileInfo(result).size() << " bytes";
                }
            }
            const qint64 whole = QFileInfo(result).size();
            if (!lockLeft) {
                ASSERT_TRUE(QFile::remove(lock));
            }
            // What the watching client's cache still holds of the last change has gone by now.
            QThread::sleep(2);
            dialog.OnCheckFiles();
            now += quiet - 1000;
            dialog.OnCheckFiles();
            EXPECT_TRUE(spy.empty());
            now += 1000;
            dialog.OnCheckFiles();
            ASSERT_EQ(spy.size(), 1u);
            EXPECT_EQ(spy[0].files, QStringList { QDir::cleanPath(seenResult) });
            EXPECT_EQ(QFileInfo(seenResult).size(), whole);
            EXPECT_EQ(QFileInfo::exists(lock), lockLeft);
            EXPECT_TRUE(dialog.historyText().contains("] New File: 0001_line.tvlres"));
            if (lockLeft) {
                EXPECT_TRUE(dialog.historyText().contains("survey-pc-2"))
                    << dialog.historyText().toStdString();
            }
            dialog.OnCheckFiles();
            EXPECT_EQ(spy.size(), 1u);
            dialog.OnStartStopMonitoring();
        }
    }
}

} // namespace

// A USB stick read through FUSE (exFAT over its block device) is written by this machine alone,
// as any local disk: a line written and closed there is taken at the first check, and one still
// open for writing waits, without the wait a share needs.
TEST(DiaAutoImportShareTest, OnALocalExfatStickAClosedLineIsTakenAtTheFirstCheck)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::ExfatDisk stick(dir.path());
    if (!stick.mounted()) {
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    }
    const QString folder = QDir::cleanPath(stick.path());
    std::vector<Report> spy;
    DiaAutoImport dialog(QStringLiteral("Tvl Default"));
    const qint64 now = 5000;
    watchWith(dialog, folder, now, spy);
    dialog.OnStartStopMonitoring();
    ASSERT_TRUE(dialog.isMonitoring());
    {
        QFile writer(folder + QStringLiteral("/0002_line.tvlres"));
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("part");
        writer.flush();
        dialog.OnCheckFiles();
        EXPECT_TRUE(spy.empty());
    }
    write(folder + QStringLiteral("/0001_line.tvlres"));
    dialog.OnCheckFiles();
    ASSERT_EQ(spy.size(), 1u);
    QStringList taken = spy[0].files;
    taken.sort();
    EXPECT_EQ(taken,
        QStringList({ folder + QStringLiteral("/0001_line.tvlres"), folder + QStringLiteral("/0002_line.tvlres") }));
    EXPECT_TRUE(dialog.historyText().contains("Write lease on 0001_line.tvlres taken"))
        << dialog.historyText().toStdString();
    dialog.OnStartStopMonitoring();
}

namespace {

// A real sshd's folder mounted twice through sshfs, as two client computers see one share.
class DiaAutoImportSshfsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        share = std::make_unique<Tvl::Testing::SshfsShare>(dir.path());
        if (!share->missing().isEmpty()) {
            GTEST_SKIP() << "no sshfs share can be made here: no " << share->missing().toStdString()
                         << " (needs root, FUSE, openssh-server, openssh-client, sshfs)";
        }
        ASSERT_TRUE(share->mounted()) << share->serverLog().toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<Tvl::Testing::SshfsShare> share;
};

} // namespace

// The recorder writes through one client, Auto Import watches through the other.
TEST_F(DiaAutoImportSshfsTest, ALineRecordedByTheOtherClientIsTakenWholeOnceItStopped)
{
    takenWholeOnceStopped(share->first(), share->second());
}

// The computer recording onto the share sleeps (its recorder stopped: it writes and stamps
// nothing) longer than the share's rule waits, so the line is taken as finished; once it records
// on, the line that grew is told, in the history and a box, as still being recorded when it was
// taken.
TEST_F(DiaAutoImportSshfsTest, ALineThatGrowsAfterItWasTakenIsTold)
{
    const QString base = share->first() + QStringLiteral("/0001_line");
    const QString result = base + QStringLiteral(".tvlres");
    const QString raw = base + QStringLiteral(".tvlraw");
    const QString lock = Tvl::Util::recordingLockPath(raw);
    const QString seenResult
        = QDir::cleanPath(share->second() + QStringLiteral("/0001_line.tvlres"));
    qint64 now = 5000;
    qint64 seenSize = -1;
    std::vector<Report> spy;
    DiaAutoImport dialog(QStringLiteral("Tvl Default"));
    watchWith(dialog, share->second(), now, spy);
    dialog.OnStartStopMonitoring();
    ASSERT_TRUE(dialog.isMonitoring());
    write(raw);
    write(result);
    write(lock,
        "4242\nOrvix\nsurvey-pc-2\n" + QByteArray(32, '7') + "\n" + QByteArray(36, '7') + "\n");
    const auto record = [&] {
        Tvl::Testing::ForeignRecorder recorder({ result, raw }, { lock }, 0);
        ASSERT_TRUE(recorder.running());
        for (int step = 0; step < 2; ++step) {
            ASSERT_TRUE(recorder.waitForGrowth());
            ASSERT_TRUE(seenToGrow(seenResult, seenSize));
            dialog.OnCheckFiles();
        }
    };
    ASSERT_NO_FATAL_FAILURE(record());
    ASSERT_TRUE(spy.empty());
    // Asleep past the rule's wait.
    QThread::sleep(2);
    dialog.OnCheckFiles();
    now += Tvl::Util::ChangeWatch::quietMilliseconds + 1000;
    dialog.OnCheckFiles();
    ASSERT_EQ(spy.size(), 1u);
    ASSERT_EQ(spy[0].files, QStringList { seenResult });
    const qint64 taken = QFileInfo(seenResult).size();
    // Awake: it records on into the same files.
    ASSERT_NO_FATAL_FAILURE(record());
    QThread::sleep(2);
    const QString told = QStringLiteral("0001_line.tvlres changed after it was imported");
    const auto boxes = [&dialog] {
        int count = 0;
        for (const QMessageBox *box : dialog.findChildren<QMessageBox *>())
            count += box->text().contains(QStringLiteral("still being recorded when it was taken"))
                ? 1
                : 0;
        return count;
    };
    for (int check = 0; check < 3; ++check)
        dialog.OnCheckFiles();
    EXPECT_GT(QFileInfo(seenResult).size(), taken);
    EXPECT_EQ(spy.size(), 1u);
    EXPECT_EQ(dialog.historyText().count(told), 1) << dialog.historyText().toStdString();
    EXPECT_EQ(boxes(), 1);
    dialog.OnStartStopMonitoring();
}

namespace {

// A Samba share of the test's own, served by this machine and mounted by two clients.
class DiaAutoImportSambaShareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        share = std::make_unique<Tvl::Testing::SambaShare>(dir.path());
        if (!share->missing().isEmpty()) {
            GTEST_SKIP() << share->skipNote();
        }
        ASSERT_TRUE(share->mounted()) << share->serverLog().toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<Tvl::Testing::SambaShare> share;
};

} // namespace

// The recording computer is the Samba server itself: the recorder writes into the shared folder
// on the server's own disk, Auto Import watches it through a client's smbnetfs mount.
TEST_F(DiaAutoImportSambaShareTest, ALineRecordedOnTheServerIsTakenWholeOnceItStopped)
{
    takenWholeOnceStopped(share->server(), share->second());
}

// The recorder on one client of the share, Auto Import on the other. That client talks SMB1,
// through which smbnetfs drops a time set: the server stamps the files with its own time, so the
// recorder's clock is not varied.
TEST_F(DiaAutoImportSambaShareTest, ALineRecordedByTheOtherClientIsTakenWholeOnceItStopped)
{
    takenWholeOnceStopped(share->first(), share->second(), { 0 });
}

namespace {

// Two ordinary accounts of one group: the other (account 1) records into the group's folder,
// this one (account 0) watches it. A lease of the other's file is refused whether it is open or
// not, and the other's recorder cannot be inspected from here.
class DiaAutoImportAccountsTest : public Tvl::Testing::TwoAccountsTest
{
protected:
    void SetUp() override
    {
        TwoAccountsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        watchWith(dialog, dir.path(), now, spy);
    }
    QString path(const QString &name) const { return QDir::cleanPath(dir.path() + "/" + name); }
    void checkAsThisAccount()
    {
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        dialog.OnCheckFiles();
    }

    qint64 now = 5000;
    std::vector<Report> spy;
    DiaAutoImport dialog { QStringLiteral("Tvl Default") };
};

// Stands in for the other account's recorder: its result and raw files open for writing from
// the start, a ping into each every 0.5 s, and beside the raw file the lock Orvix keeps (its
// process, program, host, machine and boot, held with flock as Qt holds it), removed when the
// recording finishes once the stop file is there.
const char *const standInRecorder = R"sh(res=$1; raw=$2; lock=$3; stop=$4
head -c 568 /dev/zero > "$res"; : > "$raw"
exec 3>>"$res" 4>>"$raw" 5>"$lock"
printf '%s\n%s\n%s\n%s\n%s\n' $$ "$(basename "$(readlink /proc/$$/exe)")" "$HOST" "$MACHINE" "$BOOT" >&5
flock 5
while [ ! -e "$stop" ]; do printf ping >&3; printf ping >&4; sleep 0.5; done
rm -f "$lock")sh";

} // namespace

// The other account's line is not taken while it is recorded, however long its file stays as
// it is between two pings, and it is taken whole once its recording finished and the file
// stayed unchanged for the share rule's time. The history names the other account.
TEST_F(DiaAutoImportAccountsTest, AnotherAccountsRecordingIsTakenWholeOnceItFinished)
{
    {
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        dialog.OnStartStopMonitoring();
    }
    ASSERT_TRUE(dialog.isMonitoring());
    const QString result = path("0001_line.tvlres");
    const QString raw = path("0001_line.tvlraw");
    const QString lock = Tvl::Util::recordingLockPath(raw);
    const QString stop = dir.filePath("stop");
    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOST", QSysInfo::machineHostName());
    environment.insert("MACHINE", QString::fromLatin1(QSysInfo::machineUniqueId()));
    environment.insert("BOOT", QString::fromLatin1(QSysInfo::bootUniqueId()));
    recorder.setProcessEnvironment(environment);
    recorder.setProcessChannelMode(QProcess::ForwardedChannels);
    accounts.startAs(recorder, 1, "sh", { "-c", standInRecorder, "sh", result, raw, lock, stop });
    ASSERT_TRUE(recorder.waitForStarted(10000));
    for (int i = 0; i < 500 && QFileInfo(result).size() <= 568; ++i)
        QThread::msleep(10);
    ASSERT_GT(QFileInfo(result).size(), 568);
    ASSERT_TRUE(QFileInfo::exists(lock));
    qint64 seenSize = QFileInfo(result).size();
    for (int step = 0; step < 4; ++step) {
        // Two checks between two pings, and between the pings more time than the share rule's
        // by the watch's clock.
        ASSERT_TRUE(seenToGrow(result, seenSize));
        checkAsThisAccount();
        checkAsThisAccount();
        now += Tvl::Util::ChangeWatch::quietMilliseconds / 2;
        ASSERT_TRUE(spy.empty()) << step << " at " << QFileInfo(result).size() << " bytes";
    }
    EXPECT_TRUE(dialog.historyText().contains(" of the account " + accounts[1].name))
        << dialog.historyText().toStdString();
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(recorder.waitForFinished(10000));
    const qint64 whole = QFileInfo(result).size();
    checkAsThisAccount();
    EXPECT_TRUE(spy.empty());
    now += Tvl::Util::ChangeWatch::quietMilliseconds;
    checkAsThisAccount();
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy[0].files, QStringList { result });
    EXPECT_EQ(QFileInfo(result).size(), whole);
    checkAsThisAccount();
    EXPECT_EQ(spy.size(), 1u);
}

// Three finished lines of the other account in the folder at the start: their leases refused,
// they are offered once they stayed unchanged for the share rule's time, and Yes reports the
// three in one report. The history says whose they are.
TEST_F(DiaAutoImportAccountsTest, AnotherAccountsFinishedFilesAtTheStartAreOfferedOnceTheyStayedUnchanged)
{
    {
        const auto as = actingAs(1);
        ASSERT_TRUE(as.acting());
        for (const char *name : { "a.xyz", "b.gsf", "c.kmall" })
            write(path(name));
    }
    BoxAnswerer yes(QMessageBox::Yes);
    {
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        dialog.OnStartStopMonitoring();
    }
    EXPECT_TRUE(yes.texts.isEmpty());
    checkAsThisAccount();
    EXPECT_TRUE(spy.empty());
    EXPECT_TRUE(yes.texts.isEmpty());
    now += Tvl::Util::ChangeWatch::quietMilliseconds;
    checkAsThisAccount();
    ASSERT_EQ(yes.texts.size(), 1);
    EXPECT_EQ(yes.texts[0], "The folder contains 3 files that are not yet part of the project, do "
                            "you wish to add them now?");
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy[0].files, (QStringList { path("a.xyz"), path("b.gsf"), path("c.kmall") }));
    EXPECT_TRUE(dialog.historyText().contains("] Found 3 files on Startup that will be added"));
    EXPECT_TRUE(dialog.historyText().contains(path("a.xyz") + " belongs to the account " + accounts[1].name))
        << dialog.historyText().toStdString();
    checkAsThisAccount();
    EXPECT_EQ(spy.size(), 1u);
}

// The project's two clients of one share: three finished lines there at the start are offered
// once they stayed unchanged for the share rule's time, and Yes reports the three at once.
TEST_F(DiaAutoImportSshfsTest, TheFilesThereAtTheStartAreOfferedOnceUnchanged)
{
    for (const char *name : { "a.xyz", "b.gsf", "c.kmall" })
        write(share->first() + "/" + name);
    const QString watched = QDir::cleanPath(share->second());
    qint64 now = 5000;
    std::vector<Report> spy;
    DiaAutoImport dialog(QStringLiteral("Tvl Default"));
    watchWith(dialog, watched, now, spy);
    BoxAnswerer yes(QMessageBox::Yes);
    dialog.OnStartStopMonitoring();
    EXPECT_TRUE(yes.texts.isEmpty());
    EXPECT_TRUE(dialog.historyText().contains("] Start Folder Watch - found 3 files on start"));
    dialog.OnCheckFiles();
    EXPECT_TRUE(spy.empty());
    now += Tvl::Util::ChangeWatch::quietMilliseconds;
    dialog.OnCheckFiles();
    ASSERT_EQ(yes.texts.size(), 1) << dialog.historyText().toStdString();
    EXPECT_EQ(yes.texts[0], "The folder contains 3 files that are not yet part of the project, do "
                            "you wish to add them now?");
    ASSERT_EQ(spy.size(), 1u);
    QStringList reported = spy[0].files;
    reported.sort();
    EXPECT_EQ(reported, (QStringList { watched + "/a.xyz", watched + "/b.gsf", watched + "/c.kmall" }));
    dialog.OnCheckFiles();
    EXPECT_EQ(spy.size(), 1u);
    dialog.OnStartStopMonitoring();
}

// A burst of 2,000 new lines on the share: no check holds the window's thread for a second,
// and each line is reported once after the share rule's time.
TEST_F(DiaAutoImportSshfsTest, ABurstOfFilesNeverHoldsTheWindowForASecond)
{
    qint64 now = 5000;
    std::vector<Report> spy;
    DiaAutoImport dialog(QStringLiteral("Tvl Default"));
    watchWith(dialog, QDir::cleanPath(share->second()), now, spy);
    dialog.OnStartStopMonitoring();
    const int burst = 2000;
    for (int i = 0; i < burst; ++i)
        write(dir.path() + QStringLiteral("/export/%1_line.xyz").arg(i, 4, 10, QLatin1Char('0')));
    qint64 longest = 0;
    QSet<QString> reported;
    int reports = 0;
    for (int check = 0; check < 300 && reported.size() < burst; ++check) {
        QElapsedTimer held;
        held.start();
        dialog.OnCheckFiles();
        longest = std::max(longest, held.elapsed());
        now += Tvl::Util::ChangeWatch::quietMilliseconds / 8;
        for (; reports < int(spy.size()); ++reports)
            for (const QString &file : spy[size_t(reports)].files)
                reported << file;
    }
    EXPECT_EQ(reported.size(), burst);
    EXPECT_EQ(dialog.filesRead(), burst);
    EXPECT_LT(longest, 1000);
    RecordProperty("longestCheckMilliseconds", int(longest));
    dialog.OnStartStopMonitoring();
}

// Many finished lines of the other account at the start, each look at a file taking time by
// the watch's clock, checks a second apart: every one of them is offered, none is dropped as
// "still changing" because the time it waited was counted from before it was first looked at.
TEST_F(DiaAutoImportAccountsTest, EveryOneOfManyFinishedFilesAtTheStartIsOffered)
{
    const int count = 100;
    {
        const auto as = actingAs(1);
        ASSERT_TRUE(as.acting());
        for (int i = 0; i < count; ++i)
            write(path(QStringLiteral("%1_line.xyz").arg(i, 3, 10, QLatin1Char('0'))));
    }
    dialog.setClock([this] { return now += 10; });
    BoxAnswerer yes(QMessageBox::Yes);
    {
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        dialog.OnStartStopMonitoring();
    }
    for (int check = 0; check < 400 && yes.texts.isEmpty(); ++check) {
        now += 1000;
        checkAsThisAccount();
    }
    ASSERT_EQ(yes.texts.size(), 1) << dialog.historyText().toStdString();
    EXPECT_EQ(yes.texts[0].toStdString(), QStringLiteral("The folder contains %1 files that are not "
                                                         "yet part of the project, do you wish to "
                                                         "add them now?")
                                              .arg(count)
                                              .toStdString());
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy[0].files.size(), count);
}
