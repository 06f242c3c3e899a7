// Another maker's raw file replayed as a newcomer starts it: "Orvix <file> -online", with the
// configuration that Orvix builds from the file and no device in it.

#include "ProgramSession.h"
#include "StandardErrorWatch.h"

#include "decode/tests/KongsbergTestFiles.h"
#include "decode/tests/XtfTestPackets.h"
#include "logging/Logger.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/ReplayConfigCache.h"
#include "testing/LogLines.h"
#include "testing/ScopedHome.h"
#include "tests/endtoend/KongsbergDatagrams.h"
#include "tests/recording/StoredPings.h"
#include "util/ByteWriter.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int waitMs = 60000;

using Tvl::Util::ByteWriter;

// Each file: navigation from its start, the pings from 5 s on (time for the recording to
// start before them), 200 ms apart, and navigation to 1 s after the last.
constexpr int leadInMs = 5000;
constexpr int pingGapMs = 200;
constexpr int pingCount = 3;
constexpr int fileMs = leadInMs + pingGapMs * (pingCount - 1) + 1000;

QByteArray xtfFile(quint16 beams)
{
    using namespace XtfTestPackets;
    const Stamp start;
    QByteArray bytes = qinsyHeader();
    for (int ms = 0; ms < leadInMs; ms += 500) {
        bytes += navigation(start.plus(ms), 52.0, 3.5);
        bytes += attitudeAt(start.plus(ms), 0.0f);
    }
    // The writer's file of those pings, its header left off: per ping a position and an
    // attitude 5 ms before it.
    const QByteArray pings = qinsyFile(pingCount, beams, start.plus(leadInMs));
    return bytes + pings.mid(qinsyHeader().size());
}

// The datagram moved that many milliseconds from the writer's time, with that counter.
QByteArray allAt(const QByteArray &datagram, int ms, quint16 counter)
{
    QByteArray moved = datagram;
    ByteWriter writer(moved);
    writer.seek(8);
    writer.u32(KongsbergEMTestDatagrams::allMilliseconds + quint32(ms));
    writer.u16(counter);
    return moved;
}

// The writer's datagrams: installation and profile, then its active position and first
// attitude every 500 ms, its ping every 200 ms from the lead-in's end on.
QByteArray allFile()
{
    QByteArray installation, profile, position, attitude, ping;
    for (const QByteArray &datagram : KongsbergDatagrams::datagramsOf(
             KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()))) {
        const char type = datagram.at(1);
        if (type == 'I')
            installation = datagram;
        else if (type == 'U')
            profile = datagram;
        else if (type == 'P' && position.isEmpty())
            position = datagram;
        else if (type == 'A' && attitude.isEmpty())
            attitude = datagram;
        else if (type == 'N')
            ping = datagram;
    }
    const auto framed = [](const QByteArray &datagram) {
        return KongsbergTestFiles::framedAll(datagram, QSysInfo::LittleEndian);
    };
    const quint16 counter = KongsbergEMTestDatagrams::allCounter;
    QByteArray file = framed(installation) + framed(profile);
    for (int ms = 0; ms <= fileMs; ms += 100) {
        if (ms % 500 == 0) {
            file += framed(allAt(position, ms, counter));
            file += framed(allAt(attitude, ms, counter));
        }
        const int pingIndex = (ms - leadInMs) / pingGapMs;
        if (ms >= leadInMs && (ms - leadInMs) % pingGapMs == 0 && pingIndex < pingCount)
            file += framed(allAt(ping, ms, quint16(counter + pingIndex)));
    }
    return file;
}

// A KMALL datagram moved that many milliseconds from the writer's time; attitude samples
// move with it.
QByteArray kmAt(const QByteArray &datagram, int ms)
{
    using KongsbergEMTestDatagrams::kmNanoseconds;
    using KongsbergEMTestDatagrams::kmSeconds;
    QByteArray moved = datagram;
    ByteWriter writer(moved);
    const auto shift = [&](qint64 at, quint32 seconds, quint32 nanoseconds) {
        const qint64 total = qint64(nanoseconds) + qint64(ms) * 1000000;
        writer.seek(at);
        writer.u32(quint32(seconds + total / 1000000000));
        writer.u32(quint32(total % 1000000000));
    };
    shift(12, kmSeconds, kmNanoseconds);
    if (datagram.mid(4, 4) == "#SKM")
        for (int i = 0; i < 3; ++i)
            shift(32 + 132 * i + 8, kmSeconds, quint32(100000000 * i));
    return moved;
}

// Installation and profile, then position and attitude every 500 ms, a ping (its number
// counting up) of the one head every 200 ms from the lead-in's end on.
QByteArray kmAllFile()
{
    QByteArray file, position, attitude, ping;
    for (const QByteArray &datagram : KongsbergDatagrams::datagramsOf(
             KongsbergTestFiles::kmAllFile(true), KongsbergDatagrams::Layout::KmAll)) {
        const QByteArray type = datagram.mid(4, 4);
        if (type == "#IIP" || type == "#SVP")
            file += datagram;
        else if (type == "#SPO")
            position = datagram;
        else if (type == "#SKM")
            attitude = datagram; // the last: roll, pitch, heading and heave valid
        else if (type == "#MRZ")
            ping = datagram;
    }
    for (int ms = 0; ms <= fileMs; ms += 100) {
        if (ms % 500 == 0)
            file += kmAt(position, ms) + kmAt(attitude, ms);
        const int pingIndex = (ms - leadInMs) / pingGapMs;
        if (ms >= leadInMs && (ms - leadInMs) % pingGapMs == 0 && pingIndex < pingCount) {
            QByteArray numbered = kmAt(ping, ms);
            ByteWriter writer(numbered);
            writer.seek(26);
            writer.u16(quint16(4321 + pingIndex));
            file += numbered;
        }
    }
    return file;
}

struct MakerFile
{
    QString name;
    QByteArray bytes;
    // Beams of every ping.
    size_t beams;
    // Seconds from one ping to the next.
    double pingGap;
    // Records the file holds that give items: navigation, attitude and pings.
    int records;
};

std::vector<MakerFile> makerFiles()
{
    // An R2Sonic head of 16 beams, pings 100 ms apart as the writer makes them; one receive
    // beam of the .all ping ('N': Nrx 1); two soundings of the KMALL ping. Records: the XTF's
    // 10 positions and attitudes of the lead-in, 3 of each with the pings and 1 after them;
    // 13 positions and attitudes (0 to 6 s) of the Kongsberg files.
    return {
        { QStringLiteral("line.xtf"), xtfFile(16), 16, 0.1, 2 * 10 + 3 * 3 + 2 },
        { QStringLiteral("0001_20210704_120000_Kestrel.all"), allFile(), 1, pingGapMs / 1000.0,
            2 * 13 + pingCount },
        { QStringLiteral("0001-0002-0003-Ship.kmall"), kmAllFile(), 2, pingGapMs / 1000.0,
            2 * 13 + pingCount },
    };
}

QString writeFile(const QString &folder, const MakerFile &file)
{
    const QString path = QDir(folder).filePath(file.name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
        return QString();
    return path;
}

// No one at the console: every box is kept, every question answered Yes.
class UnattendedPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &title, const QString &text) override
    {
        shown << title + QStringLiteral(": ") + text;
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << title + QStringLiteral(": ") + text;
        return QMessageBox::Yes;
    }
    QStringList shown;
};

bool anyLineStartsWith(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines)
        if (line.startsWith(start))
            return true;
    return false;
}

} // namespace

// The program itself: going online starts the replay of the file, and its read summary is on
// standard error when the file has been read.
TEST(OrvixReplayTest, TheProgramReplaysAnotherMakersFileFromItsCommandLine)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Orvix");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    for (const MakerFile &file : makerFiles()) {
        SCOPED_TRACE(file.name.toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = writeFile(folder.path(), file);
        ASSERT_FALSE(path.isEmpty());
        QProcessEnvironment environment = Tvl::Testing::freshUserEnvironment(folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));

        QProcess orvix;
        orvix.setProcessEnvironment(environment);
        orvix.setWorkingDirectory(folder.path());
        orvix.start(program, { path, QStringLiteral("-online") });
        ASSERT_TRUE(orvix.waitForStarted(20000)) << orvix.errorString().toStdString();
        const QByteArray summary
            = file.name.toUtf8() + ": read " + QByteArray::number(file.records) + " records";
        // Boxes that refuse going online have no title.
        const QByteArray refused = "Message box \"\": ";
        const QByteArray errors = standardErrorUntilAnyOf(orvix, { summary, refused });
        EXPECT_TRUE(errors.contains(summary)) << errors.toStdString();
        EXPECT_FALSE(errors.contains(refused)) << errors.toStdString();
    }
}

// Orvix as that command line makes it, recording while it replays: the result file holds every
// ping of the file with its beams, times rising.
TEST(OrvixReplayTest, RecordingWhileReplayingHoldsEveryPingOfTheFile)
{
    const Tvl::Testing::ScopedHome home;
    for (const MakerFile &file : makerFiles()) {
        SCOPED_TRACE(file.name.toStdString());
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            scratch.filePath(QStringLiteral("settings")));
        const QString project = scratch.filePath(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(project));
        QSettings().setValue(QStringLiteral("ProjectFolder"), project);
        const QString path = writeFile(scratch.path(), file);
        ASSERT_FALSE(path.isEmpty());

        const ReplayConfigCache cache(scratch.filePath(QStringLiteral("cache")));
        OrvixSetup setup;
        setup.startup
            = CommandLine(cache).read({ QStringLiteral("Orvix"), path, QStringLiteral("-online") });
        ASSERT_EQ(setup.startup.replayFiles, QStringList { path });
        setup.instanceMutexFolder = scratch.path();
        setup.plannedLinesFile = scratch.filePath(QStringLiteral("LinePlanning.csv"));
        setup.shortcutFile = scratch.filePath(QStringLiteral("ShortcutKeys.ini"));
        auto prompt = std::make_shared<UnattendedPrompt>();
        setup.prompt = prompt;
        const Tvl::Testing::LogLines log;
        auto window = std::make_unique<Orvix>(setup);
        window->show();

        // Online by the command line; the recording starts within the file's lead-in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordAction()->isEnabled(); }, waitMs))
            << prompt->shown.join('\n').toStdString();
        window->recordAction()->trigger();
        Logger *logger = window->logger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs))
            << prompt->shown.join('\n').toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return anyLineStartsWith(log.lines(), file.name + QStringLiteral(": read ")); },
            waitMs));
        // The last ping's result follows the navigation after it.
        QTest::qWait(1000);
        window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
        window->onlineAction()->trigger();
        EXPECT_FALSE(window->isOnline());
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QStringList results
            = QDir(project).entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
        const QStringList raws
            = QDir(project).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        ASSERT_EQ(results.size(), 1) << results.join(' ').toStdString();
        EXPECT_EQ(raws.size(), 1) << raws.join(' ').toStdString();
        const auto pings = storedPings(QDir(project).filePath(results.first()));
        ASSERT_EQ(pings.size(), size_t(pingCount)) << prompt->shown.join('\n').toStdString();
        for (size_t i = 0; i < pings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pings[i]->beams.size(), file.beams);
            if (i > 0) {
                EXPECT_NEAR(pings[i]->time - pings[i - 1]->time, file.pingGap, 0.002);
            }
        }
    }
}
