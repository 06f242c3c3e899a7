#include "TestFiles.h"

#include "project/BeamContainerIterator.h"
#include "project/CalibrationResult.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "processing/MbeFile.h"
#include "decode/tests/KongsbergTestFiles.h"
#include "decode/tests/XtfTestPackets.h"
#include "math/RotationDef.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/ExfatDisk.h"
#include "testing/MappedSbetFile.h"
#include "testing/ReadOnlyMount.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "util/ProgressDummy.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using CorvaneTest::writeFile;

namespace {

constexpr double trajectoryLatitude = 52.5;

// Positions every 0.05 s from `from` to `to` seconds since 1970, north of the files' own.
QString writeTrajectory(const QTemporaryDir &dir, double from, double to)
{
    Tvl::Traject::Trajectory trajectory;
    trajectory.coordinateState = Tvl::Traject::Trajectory::StateGeographic;
    for (int k = 0; from + 0.05 * k <= to; ++k) {
        Tvl::Traject::Position p;
        p.time = from + 0.05 * k;
        p.x = 3.5;
        p.y = trajectoryLatitude;
        trajectory.positions.push_back(p);
    }
    const QString path = dir.filePath(QStringLiteral("track.tvltrj"));
    EXPECT_TRUE(trajectory.saveToFile(path));
    return path;
}

// The project file of these raw files, with a straight profile from the pings.
QString writeProject(const QTemporaryDir &dir, ProjectFile file, const QStringList &rawFiles)
{
    for (const QString &raw : rawFiles)
        file.rawFiles.push_back({ raw });
    file.svpSource = 2;
    const QString path = dir.filePath(QStringLiteral("patch.prj"));
    EXPECT_TRUE(file.save(path));
    return path;
}

int trajectoryPositions(const MbeFile &record)
{
    int count = 0;
    for (const Tvl::Data::IRawData_Ptr &item : record.records) {
        const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
        if (position && qFuzzyCompare(position->getLatitude(), trajectoryLatitude))
            ++count;
    }
    return count;
}

// A progress that cuts the file, as another program would, once the trajectory's read reports
// its first record (its second report after the loading says it reads the trajectory).
class CutWhileTrajectoryIsRead : public Tvl::Util::IProgress
{
public:
    CutWhileTrajectoryIsRead(const QString &path, qint64 length)
        : m_path(path)
        , m_length(length)
    { }
    void setText(const QString &text) override
    {
        m_reading = text.startsWith(QStringLiteral("Reading Trajectory"));
    }
    bool setProgress(int) override
    {
        if (m_reading && !m_cut && ++m_reports == 2)
            m_cut = QFile::resize(m_path, m_length);
        return false;
    }
    bool isCancelled() override { return false; }
    bool cut() const { return m_cut; }

private:
    QString m_path;
    qint64 m_length;
    bool m_reading = false;
    int m_reports = 0;
    bool m_cut = false;
};

bool hasSystemNamed(const MbeFile &record, const QString &name)
{
    for (const Tvl::SurveyConfig::Vehicle &vehicle : record.setup.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (system->getName() == name)
                return true;
        }
    }
    return false;
}

} // namespace

// A project of three raw files and a trajectory whose middle file gives no data opens: the
// other two take the trajectory's positions, and the code says only what the short lines
// lack (no combination).
TEST(ProjectLoadTest, ARawFileWithoutDataLeavesTheTrajectoryToTheOthers)
{
    using namespace XtfTestPackets;
    QTemporaryDir dir;
    const Stamp first;
    const Stamp second = first.plus(60000);
    ProjectFile file;
    // From 3 s before the first line to 3 s after the second.
    file.trajectoryFile = writeTrajectory(dir, first.seconds() - 3.0, second.seconds() + 3.0);
    const QString path = writeProject(dir, file,
        { writeFile(dir, QStringLiteral("first.xtf"), qinsyFile(3, 16, first)),
            writeFile(dir, QStringLiteral("empty.xtf"), QByteArray()),
            writeFile(dir, QStringLiteral("second.xtf"), qinsyFile(3, 16, second)) });

    ProjectData project;
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(project.load(path, progress), uint32_t(ProjectData::LoadNoCombinations));
    ASSERT_EQ(project.fileCount(), 3);
    EXPECT_TRUE(project.files[1]->records.empty());
    EXPECT_TRUE(project.files[1]->pings.empty());
    // A line's positions run from 2 ms to 302 ms after its start: the trajectory's between
    // them lie at 50, 100 ... 300 ms, six of them.
    for (int i : { 0, 2 }) {
        const MbeFile &record = *project.files[size_t(i)];
        EXPECT_EQ(trajectoryPositions(record), 6) << i;
        EXPECT_TRUE(hasSystemNamed(record, QStringLiteral("Trajectory-Pos"))) << i;
        EXPECT_EQ(record.pings.size(), 3u) << i;
    }
}

// Another program cuts the project's SBET trajectory inside a page while the project loads: the
// project does not open, no line keeps a position of it, and the load's warnings name the file
// and the byte from which it was not read.
TEST(ProjectLoadTest, ATrajectoryCutWhileLoadedIsNotTakenAndIsNamed)
{
    using namespace XtfTestPackets;
    QTemporaryDir dir;
    const Stamp first;
    const Stamp second = first.plus(60000);
    const QString sbet = dir.filePath(QStringLiteral("nav.out"));
    ASSERT_TRUE(Tvl::Testing::writeMappedSbet(sbet));
    const qint64 recordSize = Tvl::Testing::sbetRecordSize;
    const qint64 cut = recordSize * 20000 + 50;
    ASSERT_NE(0, cut % 4096);
    ProjectFile file;
    file.trajectoryFile = sbet;
    // Record i lies 1 + i / 100 s after this: the lines' times fall on records near 29900 and
    // 35900, past the cut.
    file.trajectoryRefTime = first.seconds() - 300.0;
    const QString path = writeProject(dir, file,
        { writeFile(dir, QStringLiteral("first.xtf"), qinsyFile(3, 16, first)),
            writeFile(dir, QStringLiteral("second.xtf"), qinsyFile(3, 16, second)) });

    ProjectData project;
    CutWhileTrajectoryIsRead progress(sbet, cut);
    EXPECT_EQ(project.load(path, progress), uint32_t(ProjectData::LoadNoTrajectory));
    ASSERT_TRUE(progress.cut());
    for (const auto &record : project.files) {
        // The SBET's positions lie at 4 E, the lines' own at 3.5 E.
        for (const Tvl::Data::IRawData_Ptr &item : record->records) {
            const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
            EXPECT_FALSE(position && qFuzzyCompare(position->getLongitude(), 4.0));
        }
        EXPECT_FALSE(hasSystemNamed(*record, QStringLiteral("Trajectory-Pos")));
    }
    EXPECT_EQ(project.readWarnings,
        QStringList { Tvl::Testing::changedWhileReadText(
            sbet, QStringLiteral("records"), 20000 * recordSize) });
}

// New mounting angles on a head whose model rotates transmitter and receiver apart navigate
// the pings again (stale lever arms are replaced by the set-up's), in the preview and after
// applying them; a head without that flag keeps the pings as they are.
TEST(ProjectLoadTest, NewMountingAnglesRenavigateHeadsThatRotateApart)
{
    struct Case
    {
        const char *name;
        bool overrule; // as an EM3002, whose model carries the flag
        bool renavigated;
    };
    const Case cases[] = {
        { "R2Sonic as recorded", false, false },
        { "overruled as EM3002", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ProjectFile file;
        if (c.overrule)
            file.setMultibeamModel(2000, 2010, true);
        const QString path = writeProject(
            dir, file, { writeFile(dir, QStringLiteral("line.xtf"), XtfTestPackets::qinsyFile(3, 16)) });
        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        ASSERT_EQ(project.transducers.size(), 1u);
        const int32_t id = project.transducers.front()->transducerId;
        const Tvl::SurveyConfig::TransducerSetup *setup = project.workingVehicles.findTransducerSetup(id);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->getRotateSeparately(), c.renavigated);
        std::vector<Tvl::MbeCalc::PingRecord> &pings = project.files[0]->pings;
        ASSERT_EQ(pings.size(), 3u);
        // The channel lies 0.5 m to starboard, 1 m forward and 2 m down.
        const std::array<double, 3> leverArm = pings[0].txLeverArm;
        ASSERT_NE(leverArm, (std::array<double, 3> {}));
        const auto makeStale = [&pings] {
            for (Tvl::MbeCalc::PingRecord &ping : pings)
                ping.txLeverArm = { 9.0, 9.0, 9.0 };
        };
        const Tvl::Math::sRotationDef angles { 0.5, 1.0, 1.5, 0 };

        makeStale();
        project.previewFootprints(id, angles, progress);
        EXPECT_EQ(pings[0].txLeverArm == leverArm, c.renavigated) << "preview";

        makeStale();
        ASSERT_TRUE(project.setTransducerRotation(id, angles, true, progress));
        EXPECT_EQ(pings[2].txLeverArm == leverArm, c.renavigated) << "apply";
    }
}

// A Kongsberg file of a dual head whose pings come from its second head only, with a second
// motion sensor that recorded nothing: the project keeps the systems that recorded, and the
// head that recorded stays the second, as in the installation.
TEST(ProjectLoadTest, TheRawFilesConfigurationHoldsTheSystemsTheDataUse)
{
    using namespace KongsbergTestFiles;
    constexpr quint16 secondHead = 502;
    AllFileParts parts;
    parts.sensor2Samples = 0;
    parts.secondHeadSerial = secondHead;
    parts.pingSerial = secondHead;
    QTemporaryDir dir;
    const QString path = writeProject(
        dir, ProjectFile(), { writeFile(dir, QStringLiteral("0001_20210704_120000_Ship.all"), allFile(parts)) });
    ProjectData project;
    Tvl::Util::ProgressDummy progress;
    project.load(path, progress);

    // Positions of both antennas, attitude of sensor 1, headings of the gyro; the multibeam for
    // the pings of head 2.
    const std::set<int32_t> used { 100001, 100002, 200001, 200003 };
    ASSERT_EQ(project.workingVehicles.size(), 1);
    std::set<int32_t> slotIds;
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : project.workingVehicles.first().getSystems()) {
        if (const auto *m = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = m;
        else
            slotIds.insert(system->getSlotId());
    }
    EXPECT_EQ(slotIds, used);
    ASSERT_NE(multibeam, nullptr);
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    EXPECT_EQ(multibeam->getTransducer(0).getSlotId(), int(KongsbergEMTestDatagrams::allSerial));
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), secondHead);
    ASSERT_EQ(project.transducers.size(), 2u);
    EXPECT_EQ(project.transducers[1]->slotId, secondHead);
    EXPECT_EQ(project.transducers[1]->secondaryHead, 1);
    EXPECT_EQ(project.transducers[1]->name, QStringLiteral("Head 2"));
}

namespace {

enum class RawFormat
{
    All,
    KmAll,
    Xtf
};

// Slot ids of the first and second head as each format's items name them: the sonar serial
// numbers (.all), the receiver index (KMALL), the bathymetry channels' sub-channels (XTF).
std::pair<int32_t, int32_t> headSlots(RawFormat format)
{
    switch (format) {
    case RawFormat::All:
        return { KongsbergEMTestDatagrams::allSerial, 502 };
    case RawFormat::KmAll:
        return { 0, 1 };
    case RawFormat::Xtf:
        return { 1, 2 };
    }
    return {};
}

// A raw file of one ping per entry of `heads` (1 or 2, the head that made it), ping k numbered
// firstPing + k; of a one-head or two-head installation.
QByteArray headsFile(
    RawFormat format, bool twoHeads, const std::vector<int> &heads, quint16 firstPing)
{
    const std::pair<int32_t, int32_t> slotPair = headSlots(format);
    const auto slotOf
        = [&slotPair](int head) { return head == 1 ? slotPair.first : slotPair.second; };
    switch (format) {
    case RawFormat::All: {
        using namespace KongsbergTestFiles;
        AllFileParts parts;
        parts.secondHeadSerial = twoHeads ? quint16(slotPair.second) : 0;
        // The second head's receiver is transducer 3 of a dual EM 2040.
        if (twoHeads)
            parts.installationText += QStringLiteral("S3X=0.9,S3Y=0.4,S3Z=1.3,");
        for (size_t k = 0; k < heads.size(); ++k)
            parts.pings.push_back({ quint16(slotOf(heads[k])), quint16(firstPing + k) });
        return allFile(parts);
    }
    case RawFormat::KmAll: {
        const QByteArray dual
            = "EMXV:EM 2040C,TRAI_HD1:X=1;Y=-0.5;Z=0.2;,TRAI_HD2:X=1;Y=0.5;Z=0.2;,"
              "ATTI_1:X=0;Y=0;Z=1;,POSI_1:X=3;Y=1;Z=-10;,EMXI:SWLZ=-0.5;,";
        std::vector<std::pair<quint8, quint16>> pings;
        for (size_t k = 0; k < heads.size(); ++k)
            pings.push_back({ quint8(slotOf(heads[k])), quint16(firstPing + k) });
        return KongsbergTestFiles::kmAllFile(
            true, twoHeads ? dual : KongsbergTestFiles::kmAllInstallationText, pings);
    }
    case RawFormat::Xtf: {
        using namespace XtfTestPackets;
        std::vector<Channel> channels = { { 3, quint8(slotPair.first), "Port head", -0.5f, 1.0f } };
        if (twoHeads)
            channels.push_back({ 3, quint8(slotPair.second), "Starboard head", 0.5f, 1.0f });
        QByteArray file = header(channels, quint16(channels.size()), 0);
        const Stamp start;
        for (size_t k = 0; k < heads.size(); ++k) {
            const Stamp nav = start.plus(100 * int(k) + 2);
            file += navigation(nav, 52.0, 3.5);
            file += attitudeAt(nav, 0.0f);
            const quint32 number = quint32(firstPing + k);
            file += embeddedPing(start.plus(100 * int(k) + 7), number, bathymetry(number, 16), 65,
                quint8(slotOf(heads[k])));
        }
        const Stamp after = start.plus(100 * int(heads.size()) + 2);
        file += navigation(after, 52.0, 3.5);
        file += attitudeAt(after, 0.0f);
        return file;
    }
    }
    return {};
}

} // namespace

// A file of a two-head multibeam keeps both heads and every ping, whichever heads recorded,
// and each ping belongs to the head that made it; a one-head file gives its one head. Each
// project is one line, which pairs with no other: no combination either way.
TEST(ProjectLoadTest, EveryHeadThatRecordedKeepsItsPings)
{
    struct Case
    {
        const char *name;
        RawFormat format;
        bool twoHeads;
        std::vector<int> heads; // of the pings in file order
    };
    const Case cases[] = {
        { ".all one head", RawFormat::All, false, { 1, 1 } },
        { ".all head 1 only", RawFormat::All, true, { 1, 1 } },
        { ".all head 2 only", RawFormat::All, true, { 2, 2, 2 } },
        { ".all both heads", RawFormat::All, true, { 1, 2, 1, 2 } },
        { "KMALL one head", RawFormat::KmAll, false, { 1, 1 } },
        { "KMALL head 1 only", RawFormat::KmAll, true, { 1, 1 } },
        { "KMALL head 2 only", RawFormat::KmAll, true, { 2, 2, 2 } },
        { "KMALL both heads", RawFormat::KmAll, true, { 1, 2, 1, 2 } },
        { "XTF one head", RawFormat::Xtf, false, { 1, 1 } },
        { "XTF head 1 only", RawFormat::Xtf, true, { 1, 1 } },
        { "XTF head 2 only", RawFormat::Xtf, true, { 2, 2, 2 } },
        { "XTF both heads", RawFormat::Xtf, true, { 1, 2, 1, 2 } },
    };
    // A failed assertion ends its own case only.
    const auto check = [](const Case &c) {
        SCOPED_TRACE(c.name);
        constexpr quint16 firstPing = 300;
        const std::pair<int32_t, int32_t> slotPair = headSlots(c.format);
        const QString suffix = c.format == RawFormat::All ? QStringLiteral("all")
            : c.format == RawFormat::KmAll                ? QStringLiteral("kmall")
                                                          : QStringLiteral("xtf");
        QTemporaryDir dir;
        const QString path = writeProject(dir, ProjectFile(),
            { writeFile(dir, QStringLiteral("0001-0002-0003-Ship.") + suffix,
                headsFile(c.format, c.twoHeads, c.heads, firstPing)) });
        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        EXPECT_EQ(project.load(path, progress), uint32_t(ProjectData::LoadNoCombinations));

        // The heads in the installation's order, whichever recorded.
        std::vector<int32_t> wanted { slotPair.first };
        if (c.twoHeads)
            wanted.push_back(slotPair.second);
        std::vector<int32_t> slotIds;
        std::map<int32_t, int32_t> observationOfSlot;
        for (const auto &t : project.transducers) {
            slotIds.push_back(t->slotId);
            observationOfSlot[t->slotId] = t->observationId;
            EXPECT_EQ(t->name, QStringLiteral("Head %1").arg(slotIds.size()));
            EXPECT_EQ(t->secondaryHead != 0, slotIds.size() > 1);
        }
        EXPECT_EQ(slotIds, wanted);

        ASSERT_EQ(project.fileCount(), 1);
        const MbeFile &record = *project.files[0];
        EXPECT_EQ(record.multibeamRecordCount, int(c.heads.size()));
        ASSERT_EQ(record.pings.size(), c.heads.size());
        std::set<uint32_t> numbers;
        for (const Tvl::MbeCalc::PingRecord &ping : record.pings) {
            const size_t k = ping.pingNumber - firstPing;
            ASSERT_LT(k, c.heads.size()) << ping.pingNumber;
            numbers.insert(ping.pingNumber);
            const int32_t slot = c.heads[k] == 1 ? slotPair.first : slotPair.second;
            ASSERT_EQ(observationOfSlot.count(slot), 1u) << "ping " << k;
            EXPECT_NE(ping.observationId, 0) << "ping " << k;
            EXPECT_EQ(ping.observationId, observationOfSlot[slot]) << "ping " << k;
        }
        EXPECT_EQ(numbers.size(), c.heads.size());
        for (const auto &t : project.transducers)
            EXPECT_TRUE(t->combinations.empty()) << t->name.toStdString();
    };
    for (const Case &c : cases)
        check(c);
}

// Replay reads the configuration of another maker's raw file for the systems its data use, as
// the load does: a two-head multibeam stays whole whichever heads recorded.
TEST(ProjectLoadTest, ReplaysConfigurationOfARawFileKeepsTheMultibeamOfEitherHead)
{
    const struct
    {
        RawFormat format;
        const char *suffix;
    } formats[] = { { RawFormat::All, "all" }, { RawFormat::KmAll, "kmall" }, { RawFormat::Xtf, "xtf" } };
    const std::vector<std::vector<int>> recorded = { { 1, 1 }, { 2, 2, 2 }, { 1, 2, 1, 2 } };
    for (const auto &f : formats) {
        for (const std::vector<int> &heads : recorded) {
            SCOPED_TRACE(std::string(f.suffix) + " heads " + std::to_string(heads.size()));
            QTemporaryDir dir;
            const QString path = writeFile(dir, QStringLiteral("line.") + QLatin1String(f.suffix),
                headsFile(f.format, true, heads, 300));
            const auto configuration
                = Tvl::Decode::surveyConfigurationFromRawFile(path, false, true);
            ASSERT_NE(configuration, nullptr);
            ASSERT_EQ(configuration->vehicles.size(), 1);
            std::vector<const Tvl::SurveyConfig::SystemMultibeam *> sonars;
            for (const auto &system : configuration->vehicles.first().getSystems()) {
                if (const auto *m
                    = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
                    sonars.push_back(m);
            }
            ASSERT_EQ(sonars.size(), 1u);
            ASSERT_EQ(sonars.front()->getTransducerCount(), 2);
            const std::pair<int32_t, int32_t> pair = headSlots(f.format);
            std::set<int32_t> kept = { sonars.front()->getTransducer(0).getSlotId(),
                sonars.front()->getTransducer(1).getSlotId() };
            EXPECT_EQ(kept, (std::set<int32_t> { pair.first, pair.second }));
        }
    }
}

namespace {

using LeverArm = std::array<double, 3>;

// Transmitter and receiver lever arms (forward, starboard, down) of head 1 or 2 as each
// format's two-head fixture installs them: the .all installation's transducers S1 (the
// transmitter of both), S2 and S3 (receivers of head 1 and 2); KMALL's TRAI_HD1 and TRAI_HD2;
// the XTF bathymetry channels' offsets (2 m down).
std::pair<LeverArm, LeverArm> recordedLeverArms(RawFormat format, int head)
{
    switch (format) {
    case RawFormat::All:
        return { { 0.5, 0.0, 1.0 }, head == 1 ? LeverArm { 0.7, 0.0, 1.2 } : LeverArm { 0.9, 0.4, 1.3 } };
    case RawFormat::KmAll: {
        const LeverArm arm { 1.0, head == 1 ? -0.5 : 0.5, 0.2 };
        return { arm, arm };
    }
    case RawFormat::Xtf: {
        const LeverArm arm { 1.0, head == 1 ? -0.5 : 0.5, 2.0 };
        return { arm, arm };
    }
    }
    return {};
}

// Where the vessel's set-up file puts head 1 or 2, transmitter and receiver alike.
LeverArm setupLeverArm(int head)
{
    return head == 1 ? LeverArm { 2.0, -0.25, 3.0 } : LeverArm { 4.0, 0.25, 5.0 };
}

QString suffixOf(RawFormat format)
{
    return format == RawFormat::All ? QStringLiteral("all")
        : format == RawFormat::KmAll ? QStringLiteral("kmall")
                                     : QStringLiteral("xtf");
}

Tvl::SurveyConfig::SystemMultibeam *multibeamOf(Tvl::SurveyConfig::VehicleCollection &vehicles)
{
    for (Tvl::SurveyConfig::Vehicle &vehicle : vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (auto *m = dynamic_cast<Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
                return m;
        }
    }
    return nullptr;
}

enum class SetupOrder
{
    None,
    Installation,
    HeadTwoFirst
};

// The vessel's set-up as the configuration editor saves it from a line that both heads
// recorded, or with head 2 listed first as replay writes it from a line of head 2 alone (the
// readers that keep the installation's order have their heads swapped by hand), with every
// head moved to its own location.
QString writeSetup(const QTemporaryDir &dir, RawFormat format, SetupOrder order)
{
    const bool headTwoFirst = order == SetupOrder::HeadTwoFirst;
    const QString line = writeFile(dir, QStringLiteral("setup-source.") + suffixOf(format),
        headsFile(format, true, headTwoFirst ? std::vector<int> { 2, 2 } : std::vector<int> { 1, 2 }, 900));
    const auto configuration
        = Tvl::Decode::surveyConfigurationFromRawFile(line, false, headTwoFirst);
    EXPECT_NE(configuration, nullptr);
    if (!configuration)
        return {};
    Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(configuration->vehicles);
    EXPECT_NE(multibeam, nullptr);
    if (!multibeam)
        return {};
    Tvl::SurveyConfig::Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(multibeam->getTransducerCount(), 2);
    if (multibeam->getTransducerCount() != 2)
        return {};
    const bool secondFirst = multibeam->getTransducer(0).getSlotId() == headSlots(format).second;
    // The .all reader lists the head that recorded first, as replay asks it to.
    EXPECT_EQ(secondFirst, headTwoFirst && format == RawFormat::All);
    if (secondFirst != headTwoFirst) {
        std::swap(multibeam->getTransducer(0), multibeam->getTransducer(1));
        multibeam->renumberObservations();
    }
    for (int i = 0; i < multibeam->getTransducerCount(); ++i) {
        Tvl::SurveyConfig::TransducerSetup &head = multibeam->getTransducer(i);
        const int number = head.getSlotId() == headSlots(format).first ? 1 : 2;
        const LeverArm arm = setupLeverArm(number);
        const Tvl::SurveyConfig::OffsetLocation *location
            = Tvl::SurveyConfig::addOffsetLocation(vehicle.getOffsets(), vehicle.getId(), 0,
                QStringLiteral("Head %1").arg(number), arm[0], arm[1], arm[2]);
        head.setTxOffsetId(location->getId());
        head.setRxOffsetId(location->getId());
    }
    const QString path = dir.filePath(QStringLiteral("vessel.xml"));
    EXPECT_TRUE(configuration->saveToFile(path));
    return path;
}

// Transmitter and receiver lever arms of every ping of a line by ping number, as Sweldra's
// processing places them with the vessel's set-up.
std::map<uint32_t, std::pair<LeverArm, LeverArm>> sweldraLeverArms(
    const QString &setup, const QString &line)
{
    std::map<uint32_t, std::pair<LeverArm, LeverArm>> arms;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    EXPECT_TRUE(configuration.loadFromFile(setup));
    Tvl::MbeProc::MbeFile file(configuration, line, 0);
    const std::unique_ptr<Tvl::Decode::IRawDataReader> reader
        = Tvl::Decode::createRawDataReader(Tvl::Decode::detectFileType(line), true);
    EXPECT_TRUE(reader && reader->open(line));
    if (!reader || !reader->isOpen())
        return arms;
    Tvl::Decode::RawReadResult batch;
    reader->readNext(batch);
    while (batch.status != Tvl::Decode::RawReadResult::StatusEnd) {
        for (const Tvl::Data::IData_Ptr &item : batch.items)
            file.addRawData(item);
        batch = Tvl::Decode::RawReadResult();
        reader->readNext(batch);
    }
    reader->close();
    file.prepareData();
    file.initNavigation();
    file.pruneRawData(true, false);
    Tvl::Util::ProgressDummy progress;
    file.createPings(Tvl::MbeProc::MbeFile::BlockSize, progress);
    file.fillPings(progress);
    for (const Tvl::MbeCalc::PingRecord &ping : file.pings)
        arms[ping.pingNumber] = { ping.txLeverArm, ping.rxLeverArm };
    return arms;
}

void expectArm(const std::array<double, 3> &got, const LeverArm &wanted, const char *what)
{
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(got[size_t(a)], wanted[size_t(a)], 1e-6) << what << " axis " << a;
}

void expectAngles(
    const Tvl::SurveyConfig::sMountingAngles &got, const Tvl::Math::sRotationDef &wanted)
{
    EXPECT_DOUBLE_EQ(got.pitch, wanted.pitch);
    EXPECT_DOUBLE_EQ(got.roll, wanted.roll);
    EXPECT_DOUBLE_EQ(got.heading, wanted.heading);
}

} // namespace

// Lines of a two-head multibeam in one project, each recorded by either head or both, with or
// without the vessel's set-up file: every ping lies on the observation of the head whose slot
// recorded it and is computed with that head's lever arms, each head keeps its name and its
// transducer the ids of that head, and a result computed for head 2 is stored on head 2 and
// applied to it again at the next load.
TEST(ProjectLoadTest, EveryPingReachesTheHeadWhoseSlotRecordedIt)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int>> lines; // the head that made each ping, line by line
        SetupOrder setup;
    };
    const std::vector<int> head1 { 1, 1 };
    const std::vector<int> head2 { 2, 2, 2 };
    const std::vector<int> both { 1, 2, 1, 2 };
    const Case cases[] = {
        { "A both heads, B head 2 only", { both, head2 }, SetupOrder::None },
        { "A head 1 only, B head 2 only", { head1, head2 }, SetupOrder::None },
        { "A head 2 only, B both heads", { head2, both }, SetupOrder::None },
        { "head 2 only with the set-up file", { head2 }, SetupOrder::Installation },
        { "head 1, head 2, both with the set-up file", { head1, head2, both },
            SetupOrder::Installation },
        { "head 2 only with a set-up of head 2 first", { head2 }, SetupOrder::HeadTwoFirst },
        { "head 1 only with a set-up of head 2 first", { head1 }, SetupOrder::HeadTwoFirst },
        { "both heads with a set-up of head 2 first", { both }, SetupOrder::HeadTwoFirst },
        { "head 1, head 2, both with a set-up of head 2 first", { head1, head2, both },
            SetupOrder::HeadTwoFirst },
        { "head 2, both, head 1 with a set-up of head 2 first", { head2, both, head1 },
            SetupOrder::HeadTwoFirst },
    };
    const RawFormat formats[] = { RawFormat::All, RawFormat::KmAll, RawFormat::Xtf };
    const Tvl::Math::sRotationDef result { 0.5, 1.0, 1.5, 0 };

    // A failed assertion ends its own case only.
    const auto check = [&](RawFormat format, const Case &c) {
        SCOPED_TRACE(suffixOf(format).toStdString() + ": " + c.name);
        const std::pair<int32_t, int32_t> headSlot = headSlots(format);
        const auto slotOf = [&headSlot](int head) { return head == 1 ? headSlot.first : headSlot.second; };
        QTemporaryDir dir;
        QStringList raw;
        for (size_t i = 0; i < c.lines.size(); ++i)
            raw << writeFile(dir, QStringLiteral("000%1-0002-0003-Ship.").arg(i + 1) + suffixOf(format),
                headsFile(format, true, c.lines[i], quint16(300 + 100 * i)));
        ProjectFile file;
        const bool withSetup = c.setup != SetupOrder::None;
        if (withSetup)
            file.setupFile = writeSetup(dir, format, c.setup);
        const QString path = writeProject(dir, file, raw);

        // Run once after the first load and again after the reload.
        const auto expectHeads = [&](ProjectData &project) {
            Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(project.workingVehicles);
            ASSERT_NE(multibeam, nullptr);
            ASSERT_EQ(project.transducers.size(), 2u);
            std::map<int32_t, int> pingsOfSlot;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                const MbeFile &record = *project.files[i];
                ASSERT_EQ(record.pings.size(), c.lines[i].size()) << "line " << i;
                for (const Tvl::MbeCalc::PingRecord &ping : record.pings) {
                    const size_t k = ping.pingNumber - (300 + 100 * i);
                    ASSERT_LT(k, c.lines[i].size()) << ping.pingNumber;
                    const int head = c.lines[i][k];
                    ++pingsOfSlot[slotOf(head)];
                    const Tvl::SurveyConfig::ObservationDef *observation
                        = multibeam->findObservationBySlot(slotOf(head));
                    ASSERT_NE(observation, nullptr);
                    EXPECT_EQ(ping.observationId, observation->getId())
                        << "line " << i << " ping " << k << " of head " << head;
                    const std::pair<LeverArm, LeverArm> arms = withSetup
                        ? std::make_pair(setupLeverArm(head), setupLeverArm(head))
                        : recordedLeverArms(format, head);
                    SCOPED_TRACE("line " + std::to_string(i) + " ping " + std::to_string(k));
                    expectArm(ping.txLeverArm, arms.first, "transmitter");
                    expectArm(ping.rxLeverArm, arms.second, "receiver");
                }
            }
            for (size_t n = 0; n < 2; ++n) {
                const Transducer &t = *project.transducers[n];
                const int32_t slot = slotOf(int(n) + 1);
                EXPECT_EQ(t.slotId, slot) << n;
                EXPECT_EQ(t.name, QStringLiteral("Head %1").arg(n + 1));
                const Tvl::SurveyConfig::TransducerSetup *setup = multibeam->findTransducerBySlot(slot);
                ASSERT_NE(setup, nullptr);
                EXPECT_EQ(t.transducerId, setup->getId()) << n;
                EXPECT_EQ(t.observationId, multibeam->findObservationBySlot(slot)->getId()) << n;
                // What the views, the pairs and the calibration walk for this head.
                int walked = 0;
                const auto pings = project.createPingIterator(t.observationId, false);
                while (pings->next())
                    ++walked;
                EXPECT_EQ(walked, pingsOfSlot[slot]) << n;
            }
        };

        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        const uint32_t code = project.load(path, progress);
        EXPECT_EQ(code & uint32_t(ProjectData::LoadDifferentSetups), 0u) << code;
        ASSERT_EQ(project.fileCount(), int(c.lines.size()));
        expectHeads(project);
        if (!withSetup)
            return;

        // Sweldra places every ping at the same location of its head.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const auto arms = sweldraLeverArms(file.setupFile, raw[int(i)]);
            EXPECT_EQ(arms.size(), c.lines[i].size()) << "line " << i;
            for (const auto &[number, arm] : arms) {
                const size_t k = number - (300 + 100 * i);
                ASSERT_LT(k, c.lines[i].size()) << number;
                SCOPED_TRACE("Sweldra, line " + std::to_string(i) + " ping " + std::to_string(k));
                expectArm(arm.first, setupLeverArm(c.lines[i][k]), "transmitter");
                expectArm(arm.second, setupLeverArm(c.lines[i][k]), "receiver");
            }
        }

        // Head 2's result is stored on head 2 and applied to it again at the next load.
        Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(project.workingVehicles);
        ASSERT_NE(multibeam, nullptr);
        const Tvl::SurveyConfig::sMountingAngles setupHead1
            = multibeam->findTransducerBySlot(headSlot.first)->getMountingAngles();
        const auto second = std::find_if(project.transducers.begin(), project.transducers.end(),
            [&headSlot](const auto &t) { return t->slotId == headSlot.second; });
        ASSERT_NE(second, project.transducers.end());
        ASSERT_TRUE(project.setTransducerRotation((*second)->transducerId, result, false, progress));
        const auto expectResultOnHead2 = [&](Tvl::SurveyConfig::SystemMultibeam &m) {
            expectAngles(m.findTransducerBySlot(headSlot.second)->getMountingAngles(), result);
            EXPECT_EQ(m.findTransducerBySlot(headSlot.first)->getMountingAngles(), setupHead1);
        };
        expectResultOnHead2(*multibeam);
        ASSERT_TRUE(project.close(true));

        ProjectData reopened;
        const uint32_t again = reopened.load(path, progress);
        EXPECT_NE(again & uint32_t(ProjectData::LoadCalibratedBefore), 0u) << again;
        expectHeads(reopened);
        Tvl::SurveyConfig::SystemMultibeam *reloaded = multibeamOf(reopened.workingVehicles);
        ASSERT_NE(reloaded, nullptr);
        expectResultOnHead2(*reloaded);
    };
    for (const RawFormat format : formats) {
        for (const Case &c : cases)
            check(format, c);
    }
}

// A project saved by the version that numbered the heads in the order of its first line: that
// line recorded head 2 alone, so head 2 was the first head (id ...1) in its modified
// configuration, its stored result, its history and its offsets. Opened now, all of them stay
// with head 2, whose pings keep head 2's lever arms.
TEST(ProjectLoadTest, AProjectSavedWithHead2FirstKeepsItsResultsOnHead2)
{
    QTemporaryDir dir;
    const QString line = writeFile(dir, QStringLiteral("0001-0002-0003-Ship.all"),
        headsFile(RawFormat::All, true, { 2, 2, 2 }, 300));
    constexpr int32_t head1 = KongsbergEMTestDatagrams::allSerial;
    constexpr int32_t head2 = 502;

    // The working configuration as that version saved it: the line's, read for the systems its
    // data use, whose reader lists the head that recorded first.
    auto saved = Tvl::Decode::surveyConfigurationFromRawFile(line, false, true);
    ASSERT_NE(saved, nullptr);
    Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(saved->vehicles);
    ASSERT_NE(multibeam, nullptr);
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    ASSERT_EQ(multibeam->getTransducer(0).getSlotId(), head2);
    const int32_t systemId = multibeam->getId();
    const int32_t firstId = systemId * 1000 + 1;
    const int32_t secondId = systemId * 1000 + 2;
    const Tvl::SurveyConfig::sMountingAngles recordedHead1
        = multibeam->getTransducer(1).getMountingAngles();
    const Tvl::Math::sRotationDef result { 0.5, 1.0, 1.5, 0 };
    multibeam->getTransducer(0).setMountingAngles({ result.pitch, result.roll, result.heading, 0 });
    ASSERT_TRUE(saved->saveToFile(dir.filePath(QStringLiteral("patch.config.xml"))));

    ProjectFile file;
    file.transducerResults[firstId] = result;
    sCalibrationResult history;
    history.nTransducerID = firstId;
    history.dPitch = result.pitch;
    file.calibrationHistory[firstId] = { history };
    file.adjust.transducers[firstId] = { QStringLiteral("Head 1"), systemId, { 0.25, 0.5, 0.0 } };
    file.adjust.transducers[secondId] = { QStringLiteral("Head 2"), systemId, {} };
    const QString path = writeProject(dir, file, { line });

    ProjectData project;
    Tvl::Util::ProgressDummy progress;
    const uint32_t code = project.load(path, progress);
    EXPECT_NE(code & uint32_t(ProjectData::LoadCalibratedBefore), 0u) << code;
    Tvl::SurveyConfig::SystemMultibeam *working = multibeamOf(project.workingVehicles);
    ASSERT_NE(working, nullptr);
    ASSERT_EQ(working->getTransducerCount(), 2);
    EXPECT_EQ(working->getTransducer(0).getSlotId(), head1);
    EXPECT_EQ(working->getTransducer(1).getSlotId(), head2);
    EXPECT_EQ(working->getTransducer(1).getId(), secondId);
    expectAngles(working->getTransducer(1).getMountingAngles(), result);
    EXPECT_EQ(working->getTransducer(0).getMountingAngles(), recordedHead1);

    const ProjectFile &stored = project.projectFile;
    EXPECT_EQ(stored.transducerResults.count(firstId), 0u);
    EXPECT_EQ(stored.transducerResults.count(secondId), 1u);
    ASSERT_EQ(stored.calibrationHistory.count(secondId), 1u);
    ASSERT_EQ(stored.calibrationHistory.at(secondId).size(), 1u);
    EXPECT_EQ(stored.calibrationHistory.at(secondId).front().nTransducerID, secondId);
    EXPECT_EQ(stored.calibrationHistory.count(firstId), 0u);
    ASSERT_EQ(stored.adjust.transducers.count(secondId), 1u);
    EXPECT_EQ(stored.adjust.transducers.at(secondId).offset.x, 0.25);
    EXPECT_EQ(stored.adjust.transducers.at(secondId).offset.y, 0.5);
    EXPECT_EQ(stored.adjust.transducers.at(firstId).offset.x, 0.0);

    // Head 2's receiver (S3 at 0.9, 0.4, 1.3) moved by the offset, 0.25 forward, 0.5 starboard.
    ASSERT_EQ(project.fileCount(), 1);
    ASSERT_EQ(project.files[0]->pings.size(), 3u);
    const Tvl::SurveyConfig::ObservationDef *observation = working->findObservationBySlot(head2);
    ASSERT_NE(observation, nullptr);
    for (const Tvl::MbeCalc::PingRecord &ping : project.files[0]->pings) {
        EXPECT_EQ(ping.observationId, observation->getId());
        expectArm(ping.rxLeverArm, { 1.15, 0.9, 1.3 }, "receiver");
    }
}

// A project that overrules a two-head multibeam with a one-head model keeps, of the
// installation's heads, the first that recorded in any of its lines: a survey of the second
// head alone keeps that head, a survey of both heads the first. Once saved, it keeps the head
// it was saved with, whichever of its lines are present when it is opened again and in whatever
// order it lists them, also when the version before wrote its one-head set-up: every ping of
// the kept head lies on it with that head's lever arms, no ping of the other head reaches it,
// and the result stored for the kept head is applied to it again.
TEST(ProjectLoadTest, AnOverruleToAOneHeadModelKeepsTheHeadThatRecorded)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int>> lines; // the head that made each ping, line by line
        int kept; // the head the one-head model keeps
        std::vector<bool> atSave; // the lines on disk at the first load and save; empty: all
        std::vector<bool> atReopen; // and at the next load
        bool savedBefore; // the one-head set-up and its result written by the version before
    };
    const std::vector<int> head1 { 1, 1 };
    const std::vector<int> head2 { 2, 2, 2 };
    const std::vector<int> both { 1, 2, 1, 2 };
    const Case cases[] = {
        { "head 2 only", { head2 }, 2, {}, {}, false },
        { "two lines of head 2 only", { { 2, 2 }, head2 }, 2, {}, {}, false },
        { "A both heads, B head 2 only", { both, head2 }, 1, {}, {}, false },
        { "A head 2 only, B head 1 only", { head2, head1 }, 1, {}, {}, false },
        { "head 1 only", { head1 }, 1, {}, {}, false },
        { "head 2 alone, a line of both heads missing at the save", { head2, both }, 2,
            { true, false }, {}, false },
        { "the line of both heads listed first and missing at the save", { both, head2 }, 2,
            { false, true }, {}, false },
        { "head 2 alone, then a line of both heads, the first missing at the reopen",
            { head2, { 2, 2 }, both }, 2, { true, true, false }, { false, true, true }, false },
        { "a line of both heads missing at the reopen", { head2, both }, 1, {}, { true, false },
            false },
        { "the line of both heads listed first and missing at the reopen", { both, head2 }, 1, {},
            { false, true }, false },
        { "head 2 saved by the version before", { head2, both }, 2, {}, {}, true },
        { "head 2 saved by the version before, the line of both heads first", { both, head2 }, 2,
            {}, {}, true },
        { "head 1 saved by the version before", { head2, both }, 1, {}, {}, true },
    };
    const RawFormat formats[] = { RawFormat::All, RawFormat::KmAll, RawFormat::Xtf };
    const Tvl::Math::sRotationDef result { 0.5, 1.0, 1.5, 0 };

    // A failed assertion ends its own case only.
    const auto check = [&](RawFormat format, const Case &c) {
        SCOPED_TRACE(suffixOf(format).toStdString() + ": " + c.name);
        const std::pair<int32_t, int32_t> headSlot = headSlots(format);
        const int32_t keptSlot = c.kept == 1 ? headSlot.first : headSlot.second;
        const std::vector<bool> all(c.lines.size(), true);
        const std::vector<bool> &atSave = c.atSave.empty() ? all : c.atSave;
        const std::vector<bool> &atReopen = c.atReopen.empty() ? all : c.atReopen;
        QTemporaryDir dir;
        QStringList raw;
        for (size_t i = 0; i < c.lines.size(); ++i)
            raw << dir.filePath(QStringLiteral("000%1-0002-0003-Ship.").arg(i + 1) + suffixOf(format));
        const auto putLines = [&](const std::vector<bool> &present) {
            for (size_t i = 0; i < c.lines.size(); ++i) {
                QFile::remove(raw[int(i)]);
                if (present[i])
                    writeFile(dir, QFileInfo(raw[int(i)]).fileName(),
                        headsFile(format, true, c.lines[i], quint16(300 + 100 * i)));
            }
        };
        ProjectFile file;
        file.overruleMbeModel = true;
        file.mbeManufacturer = Tvl::SurveyConfig::MbeManufacturerKongsberg;
        file.mbeModel = Tvl::SurveyConfig::MbeModelEM2040;

        const auto expectKeptHead = [&](ProjectData &project, const std::vector<bool> &present) {
            Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(project.workingVehicles);
            ASSERT_NE(multibeam, nullptr);
            ASSERT_EQ(multibeam->getTransducerCount(), 1);
            EXPECT_EQ(multibeam->getTransducer(0).getSlotId(), keptSlot);
            ASSERT_EQ(project.transducers.size(), 1u);
            const Transducer &t = *project.transducers.front();
            EXPECT_EQ(t.slotId, keptSlot);
            EXPECT_EQ(t.transducerId, multibeam->getTransducer(0).getId());
            size_t wanted = 0;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                if (present[i])
                    wanted += size_t(std::count(c.lines[i].begin(), c.lines[i].end(), c.kept));
            }
            int walked = 0;
            const auto pings = project.createPingIterator(t.observationId, false);
            while (pings->next())
                ++walked;
            EXPECT_EQ(size_t(walked), wanted);
            size_t onKept = 0;
            for (const auto &record : project.files) {
                for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
                    const size_t i = (ping.pingNumber - 300) / 100;
                    const size_t k = (ping.pingNumber - 300) % 100;
                    ASSERT_LT(i, c.lines.size()) << ping.pingNumber;
                    ASSERT_LT(k, c.lines[i].size()) << ping.pingNumber;
                    SCOPED_TRACE("line " + std::to_string(i) + " ping " + std::to_string(k));
                    if (c.lines[i][k] != c.kept) {
                        EXPECT_NE(ping.observationId, t.observationId);
                        continue;
                    }
                    ++onKept;
                    EXPECT_EQ(ping.observationId, t.observationId);
                    const std::pair<LeverArm, LeverArm> arms = recordedLeverArms(format, c.kept);
                    expectArm(ping.txLeverArm, arms.first, "transmitter");
                    expectArm(ping.rxLeverArm, arms.second, "receiver");
                }
            }
            EXPECT_EQ(onKept, wanted);
        };

        Tvl::Util::ProgressDummy progress;
        if (c.savedBefore) {
            // The line's configuration narrowed to the head kept, as it was saved at a close.
            putLines(atReopen);
            const auto saved = Tvl::Decode::surveyConfigurationFromRawFile(raw.front(), false, true);
            ASSERT_NE(saved, nullptr);
            Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(saved->vehicles);
            ASSERT_NE(multibeam, nullptr);
            ASSERT_EQ(multibeam->getTransducerCount(), 2);
            const int index = multibeam->getTransducer(0).getSlotId() == keptSlot ? 0 : 1;
            ASSERT_EQ(multibeam->getTransducer(index).getSlotId(), keptSlot);
            multibeam->keepOnlyTransducer(index);
            multibeam->setManufacturerModel(file.mbeManufacturer, file.mbeModel);
            multibeam->renumberObservations();
            multibeam->getTransducer(0).setMountingAngles({ result.pitch, result.roll, result.heading, 0 });
            file.transducerResults[multibeam->getTransducer(0).getId()] = result;
            ASSERT_TRUE(saved->saveToFile(dir.filePath(QStringLiteral("patch.config.xml"))));
            writeProject(dir, file, raw);
        } else {
            putLines(atSave);
            const QString path = writeProject(dir, file, raw);
            ProjectData project;
            const uint32_t code = project.load(path, progress);
            EXPECT_EQ(code & uint32_t(ProjectData::LoadOverruleFailed), 0u) << code;
            expectKeptHead(project, atSave);
            ASSERT_EQ(project.transducers.size(), 1u);
            ASSERT_TRUE(project.setTransducerRotation(
                project.transducers.front()->transducerId, result, false, progress));
            ASSERT_TRUE(project.close(true));
            putLines(atReopen);
        }

        ProjectData reopened;
        const uint32_t again = reopened.load(dir.filePath(QStringLiteral("patch.prj")), progress);
        EXPECT_NE(again & uint32_t(ProjectData::LoadCalibratedBefore), 0u) << again;
        EXPECT_EQ(again & uint32_t(ProjectData::LoadOverruleFailed), 0u) << again;
        expectKeptHead(reopened, atReopen);
        Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(reopened.workingVehicles);
        ASSERT_NE(multibeam, nullptr);
        ASSERT_EQ(multibeam->getTransducerCount(), 1);
        expectAngles(multibeam->getTransducer(0).getMountingAngles(), result);
    };
    for (const RawFormat format : formats) {
        for (const Case &c : cases)
            check(format, c);
    }
}

// A one-head model whose overrule the vessel's two-head set-up file takes back keeps the
// transducer the project was saved with: saved while only a line of head 2 was present, it
// stays on head 2 when a line of both heads is back, with head 2's result and head 2's
// pings at head 2's set-up location.
TEST(ProjectLoadTest, AnOverruleTheSetupFileTakesBackKeepsTheTransducerItWasSavedWith)
{
    const RawFormat formats[] = { RawFormat::All, RawFormat::KmAll, RawFormat::Xtf };
    const std::vector<std::vector<int>> lines { { 2, 2, 2 }, { 1, 2, 1, 2 } };
    const Tvl::Math::sRotationDef result { 0.5, 1.0, 1.5, 0 };
    const auto check = [&](RawFormat format) {
        SCOPED_TRACE(suffixOf(format).toStdString());
        const int32_t head2 = headSlots(format).second;
        QTemporaryDir dir;
        QStringList raw;
        for (size_t i = 0; i < lines.size(); ++i)
            raw << dir.filePath(QStringLiteral("000%1-0002-0003-Ship.").arg(i + 1) + suffixOf(format));
        const auto putLine = [&](size_t i) {
            writeFile(dir, QFileInfo(raw[int(i)]).fileName(),
                headsFile(format, true, lines[i], quint16(300 + 100 * i)));
        };
        putLine(0);
        ProjectFile file;
        file.setMultibeamModel(Tvl::SurveyConfig::MbeManufacturerKongsberg,
            Tvl::SurveyConfig::MbeModelEM2040, true);
        file.setupFile = writeSetup(dir, format, SetupOrder::Installation);
        const QString path = writeProject(dir, file, raw);

        const auto expectHead2 = [&](ProjectData &project) {
            ASSERT_EQ(project.transducers.size(), 1u);
            const Transducer &t = *project.transducers.front();
            EXPECT_EQ(t.slotId, head2);
            for (const auto &record : project.files) {
                for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
                    const size_t i = (ping.pingNumber - 300) / 100;
                    const int head = lines[i][(ping.pingNumber - 300) % 100];
                    SCOPED_TRACE("ping " + std::to_string(ping.pingNumber));
                    EXPECT_EQ(ping.observationId == t.observationId, head == 2);
                    if (head == 2) {
                        expectArm(ping.txLeverArm, setupLeverArm(2), "transmitter");
                        expectArm(ping.rxLeverArm, setupLeverArm(2), "receiver");
                    }
                }
            }
        };
        Tvl::Util::ProgressDummy progress;
        ProjectData project;
        EXPECT_NE(project.load(path, progress) & uint32_t(ProjectData::LoadOverruleFailed), 0u);
        expectHead2(project);
        ASSERT_EQ(project.transducers.size(), 1u);
        ASSERT_TRUE(project.setTransducerRotation(
            project.transducers.front()->transducerId, result, false, progress));
        ASSERT_TRUE(project.close(true));

        putLine(1);
        ProjectData reopened;
        reopened.load(path, progress);
        expectHead2(reopened);
        Tvl::SurveyConfig::SystemMultibeam *multibeam = multibeamOf(reopened.workingVehicles);
        ASSERT_NE(multibeam, nullptr);
        ASSERT_NE(multibeam->findTransducerBySlot(head2), nullptr);
        expectAngles(multibeam->findTransducerBySlot(head2)->getMountingAngles(), result);
    };
    for (const RawFormat format : formats)
        check(format);
}

// Three lines, one beam cleaned in each (0001 ping 300, 0002 ping 402, 0003 ping 501), the
// project closed and opened again with 0001 missing, closed, and opened with 0001 back: each
// line keeps exactly its own rejected soundings every time. The rejections file still tells
// the version before, which numbers lines as they are loaded, each line's soundings while every
// line is there, and a file of that version is read as it was, also with a line missing.
TEST(ProjectLoadTest, EachLineKeepsItsOwnRejectionsWhicheverLinesAreThere)
{
    QTemporaryDir dir;
    QStringList raw;
    for (int i = 0; i < 3; ++i)
        raw << dir.filePath(QStringLiteral("000%1-0002-0003-Ship.all").arg(i + 1));
    const auto putLine = [&](int i) {
        writeFile(dir, QFileInfo(raw[i]).fileName(),
            headsFile(RawFormat::All, false, { 1, 1, 1 }, quint16(300 + 100 * i)));
    };
    for (int i = 0; i < 3; ++i)
        putLine(i);
    const QString path = writeProject(dir, ProjectFile(), raw);

    // Line file name, ping number and beam of every beam not accepted.
    using Sounding = std::tuple<std::string, uint32_t, size_t>;
    const auto marked = [](const ProjectData &project) {
        std::set<Sounding> soundings;
        for (int i = 0; i < project.fileCount(); ++i) {
            for (const Tvl::MbeCalc::PingRecord &ping : project.files[size_t(i)]->pings) {
                for (size_t k = 0; k < ping.beams.size(); ++k) {
                    if ((ping.beams[k].flags & 0x00FF) != 0)
                        soundings.insert({ QFileInfo(project.files[size_t(i)]->path).fileName().toStdString(),
                            ping.pingNumber, k });
                }
            }
        }
        return soundings;
    };
    const auto onLines = [](const std::set<Sounding> &soundings, const std::set<int> &lines) {
        std::set<Sounding> kept;
        for (const Sounding &s : soundings) {
            if (lines.count(std::stoi(std::get<0>(s).substr(0, 4))))
                kept.insert(s);
        }
        return kept;
    };

    Tvl::Util::ProgressDummy progress;
    ProjectData project;
    project.load(path, progress);
    ASSERT_EQ(project.fileCount(), 3);
    // The raw data filter's own marks come back at every load.
    const std::set<Sounding> filtered = marked(project);
    std::set<Sounding> cleaned;
    const uint32_t pings[] = { 300, 402, 501 };
    for (int i = 0; i < 3; ++i) {
        const MbeFile &record = *project.files[size_t(i)];
        const auto ping = std::find_if(record.pings.begin(), record.pings.end(),
            [&](const Tvl::MbeCalc::PingRecord &p) { return p.pingNumber == pings[i]; });
        ASSERT_NE(ping, record.pings.end()) << pings[i];
        ASSERT_FALSE(ping->beams.empty());
        const size_t beam = ping->beams.size() - 1;
        ASSERT_EQ(ping->beams[beam].flags & 0x00FF, 0) << pings[i];
        project.setBeamCleaned(i, int(ping - record.pings.begin()), int(beam));
        cleaned.insert({ QFileInfo(raw[i]).fileName().toStdString(), pings[i], beam });
    }
    std::set<Sounding> due = filtered;
    due.insert(cleaned.begin(), cleaned.end());
    ASSERT_EQ(marked(project), due);
    ASSERT_FALSE(project.transducers.empty());
    ASSERT_TRUE(project.setTransducerRotation(
        project.transducers.front()->transducerId, { 0.5, 1.0, 1.5, 0 }, false, progress));
    project.projectFile.lastCalibrationTime = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(project.close(true));

    // The version before: records {line as loaded, ping, beam, 0}, a negative line skipped.
    const auto readByPlace = [&](const QString &file) {
        std::set<std::tuple<int, int, int>> records;
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QDataStream stream(&in);
        stream.setByteOrder(QDataStream::LittleEndian);
        while (in.bytesAvailable() >= 16) {
            qint32 i = 0;
            qint32 j = 0;
            qint32 k = 0;
            qint32 reserved = 0;
            stream >> i >> j >> k >> reserved;
            if (i >= 0 && i < 3)
                records.insert({ i, j, k });
        }
        return records;
    };
    // The same soundings as places in the lines of `project`.
    const auto placesOf = [](const ProjectData &project, const std::set<Sounding> &soundings) {
        std::set<std::tuple<int, int, int>> places;
        for (int i = 0; i < project.fileCount(); ++i) {
            const auto &linePings = project.files[size_t(i)]->pings;
            for (size_t j = 0; j < linePings.size(); ++j) {
                for (size_t k = 0; k < linePings[j].beams.size(); ++k) {
                    if (soundings.count({ QFileInfo(project.files[size_t(i)]->path).fileName().toStdString(),
                            linePings[j].pingNumber, k }))
                        places.insert({ i, int(j), int(k) });
                }
            }
        }
        return places;
    };
    {
        ProjectData all;
        all.load(path, progress);
        EXPECT_EQ(readByPlace(all.rejectionsPath()), placesOf(all, due));
        EXPECT_EQ(marked(all), due);
        ASSERT_TRUE(all.close(false));
    }

    // Opened with 0001 missing, closed, and opened with it back.
    const auto missingAndBack = [&]() {
        QFile::remove(raw[0]);
        {
            ProjectData without;
            const uint32_t code = without.load(path, progress);
            EXPECT_NE(code & uint32_t(ProjectData::LoadCalibratedBefore), 0u) << code;
            ASSERT_EQ(without.fileCount(), 2);
            EXPECT_EQ(marked(without), onLines(due, { 2, 3 }));
            ASSERT_TRUE(without.close(true));
        }
        putLine(0);
        ProjectData back;
        back.load(path, progress);
        ASSERT_EQ(back.fileCount(), 3);
        EXPECT_EQ(marked(back), due);
        ASSERT_TRUE(back.close(false));
    };
    missingAndBack();

    // A file of the version before, written while every line was there.
    {
        ProjectData old;
        old.load(path, progress);
        ASSERT_EQ(old.fileCount(), 3);
        const std::set<std::tuple<int, int, int>> places = placesOf(old, due);
        {
            QFile out(old.rejectionsPath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QDataStream stream(&out);
            stream.setByteOrder(QDataStream::LittleEndian);
            for (const auto &[i, j, k] : places)
                stream << qint32(i) << qint32(j) << qint32(k) << qint32(0);
        }
        ASSERT_TRUE(old.close(false));
        ProjectData reopened;
        reopened.load(path, progress);
        EXPECT_EQ(marked(reopened), due);
        ASSERT_TRUE(reopened.close(false));
    }
    // The same file first opened with 0001 missing: its numbers are the lines' places in the
    // list, so each line keeps its own, and 0001's are kept for when it is back.
    missingAndBack();
}

// A QINSy-style set-up of a two-head multibeam: one transmitter where the .all installation
// has it, a receiver to port (0.70, -0.30, 1.20, roll -30) and one to starboard (0.90, 0.40,
// 1.30, roll +30). A line of head 2 alone (slot 502), with and without an overrule to a
// one-head EM 2040: head 2 takes the starboard receiver, its own, and its pings its lever arm,
// in the new project and again when it is opened after a save.
TEST(ProjectLoadTest, AQinsySetupGivesEachHeadTheReceiverOfItsSlot)
{
    const char *setup = R"(<?xml version="1.0"?>
<Setup>
  <Objects>
    <Object Obj_Id="1">
      <Name>Survey Vessel</Name>
      <Node Nde_Id="10"><Name>CoG</Name><Obj_Id>1</Obj_Id><X>0</X><Y>0</Y><Z>0</Z></Node>
      <Node Nde_Id="11"><Name>Tx</Name><Obj_Id>1</Obj_Id><X>0</X><Y>0.5</Y><Z>-1.0</Z></Node>
      <Node Nde_Id="12"><Name>Rx port</Name><Obj_Id>1</Obj_Id><X>-0.3</X><Y>0.7</Y><Z>-1.2</Z></Node>
      <Node Nde_Id="13"><Name>Rx starboard</Name><Obj_Id>1</Obj_Id><X>0.4</X><Y>0.9</Y><Z>-1.3</Z></Node>
    </Object>
  </Objects>
  <Systems>%1%2
  </Systems>
</Setup>
)";
    const auto head = [](int id, int rx, double roll) {
        return QStringLiteral(R"(
    <System Sys_Id="%1">
      <Sys_Type>Multibeam Echosounder</Sys_Type>
      <Description>MBES %1</Description>
      <Parameters>
        <Transducer><Nde_Id>11</Nde_Id><MountingAngleRoll>0</MountingAngleRoll></Transducer>
        <Transducer><Nde_Id>%2</Nde_Id><MountingAngleRoll>%3</MountingAngleRoll></Transducer>
      </Parameters>
    </System>)")
            .arg(id)
            .arg(rx)
            .arg(roll);
    };
    const LeverArm starboard { 0.9, 0.4, 1.3 };
    const int32_t slot = headSlots(RawFormat::All).second;
    ASSERT_EQ(slot, 502);

    // Its receiver's mounting is the set-up's until a result for head 2 replaces it.
    const auto expectOwnReceiver = [&](ProjectData &project, double roll) {
        for (const Tvl::SurveyConfig::Vehicle &vehicle : project.workingVehicles) {
            for (const auto &system : vehicle.getSystems()) {
                const auto *multibeam
                    = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get());
                if (!multibeam)
                    continue;
                const Tvl::SurveyConfig::TransducerSetup *second = multibeam->findTransducerBySlot(slot);
                ASSERT_NE(second, nullptr);
                const Tvl::SurveyConfig::OffsetLocation *rx
                    = Tvl::SurveyConfig::findOffsetLocation(vehicle.getOffsets(), second->getRxOffsetId());
                ASSERT_NE(rx, nullptr);
                expectArm({ rx->getForward(), rx->getStarboard(), rx->getDown() }, starboard,
                    "receiver location");
                EXPECT_DOUBLE_EQ(second->getRxMounting().roll, roll);
            }
        }
        int pings = 0;
        for (const auto &record : project.files) {
            for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
                SCOPED_TRACE("ping " + std::to_string(ping.pingNumber));
                expectArm(ping.rxLeverArm, starboard, "receiver");
                ++pings;
            }
        }
        EXPECT_EQ(pings, 3);
    };
    for (const bool overrule : { false, true }) {
        SCOPED_TRACE(overrule ? "overrule to EM 2040" : "no overrule");
        QTemporaryDir dir;
        const QString line = writeFile(dir, QStringLiteral("0001-0002-0003-Ship.all"),
            headsFile(RawFormat::All, true, { 2, 2, 2 }, 300));
        ProjectFile file;
        if (overrule)
            file.setMultibeamModel(Tvl::SurveyConfig::MbeManufacturerKongsberg,
                Tvl::SurveyConfig::MbeModelEM2040, true);
        // The port head listed first.
        file.setupFile = writeFile(dir, QStringLiteral("dbsetup.xml"),
            QString::fromLatin1(setup).arg(head(5, 12, -30.0), head(6, 13, 30.0)).toUtf8());
        const QString path = writeProject(dir, file, { line });
        Tvl::Util::ProgressDummy progress;
        ProjectData project;
        project.load(path, progress);
        ASSERT_EQ(project.fileCount(), 1);
        expectOwnReceiver(project, 30.0);
        ASSERT_FALSE(project.transducers.empty());
        ASSERT_TRUE(project.setTransducerRotation(
            project.transducers.back()->transducerId, { 0.5, 1.0, 1.5, 0 }, false, progress));
        ASSERT_TRUE(project.close(true));

        ProjectData reopened;
        reopened.load(path, progress);
        ASSERT_EQ(reopened.fileCount(), 1);
        expectOwnReceiver(reopened, 1.0);
    }
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList asideOf(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().entryList({ info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
}

} // namespace

// One broken line of the project file costs only that line: the raw files and calibration
// results after it are read, the user is told which file and line and where the whole file was
// kept, and the close writes what was read, never a list cut short at the broken line.
TEST(ProjectLoadTest, ABrokenLineOfTheProjectFileCostsOnlyThatLine)
{
    using namespace XtfTestPackets;
    struct Case
    {
        const char *name;
        QByteArray from;
        QByteArray to;
        const char *told;
        std::vector<int> rawKept; // 1-based places whose path is kept
        std::vector<int32_t> resultsKept;
    };
    const Case cases[] = {
        { "XTFFile-2 without its =", "XTFFile-2=", "XTFFile-2  ", "raw file 2 of 4 is not in it",
            { 1, 3, 4 }, { 1001, 1002 } },
        { "XTFFile-1 key garbled", "XTFFile-1=", "XTFFile-\x01\x01=",
            "raw file 1 of 4 is not in it", { 2, 3, 4 }, { 1001, 1002 } },
        { "TransducerID1 without its =", "TransducerID1=", "TransducerID1  ",
            "result 1 of 2 is not in it", { 1, 2, 3, 4 }, { 1002 } },
        { "a huge raw file count", "\nCount=4\n", "\nCount=2147483647\n",
            "it counts 2147483647 raw files and holds 4", { 1, 2, 3, 4 }, { 1001, 1002 } },
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Stamp first;
        QStringList raw;
        for (int k = 0; k < 4; ++k)
            raw << writeFile(dir, QStringLiteral("line%1.xtf").arg(k + 1),
                qinsyFile(3, 16, first.plus(60000 * k)));
        ProjectFile file;
        file.transducerResults[1001] = { 0.5, 1.0, 1.5, 0 };
        file.transducerResults[1002] = { -0.25, 0.75, 2.0, 0 };
        const QString path = writeProject(dir, file, raw);
        QByteArray bytes = bytesOf(path);
        ASSERT_TRUE(bytes.contains(c.from)) << bytes.toStdString();
        // Of another size: Qt takes a file of the same size and time as the one it wrote.
        bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
        ++made;

        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        ASSERT_EQ(project.projectFile.rawFileCount(), 4);
        for (int n : c.rawKept)
            EXPECT_EQ(project.projectFile.rawFiles[size_t(n - 1)].path, raw[n - 1]) << n;
        std::vector<int32_t> ids;
        for (const auto &entry : project.projectFile.transducerResults)
            ids.push_back(entry.first);
        EXPECT_EQ(ids, c.resultsKept);
        if (!c.resultsKept.empty()) {
            EXPECT_EQ(project.projectFile.transducerResults[1002].heading, 2.0);
        }

        const QStringList aside = asideOf(path);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = QFileInfo(path).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), bytes);
        const QString &note = project.projectFileNote;
        EXPECT_TRUE(note.contains(path)) << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromLatin1(c.told))) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("It is kept as ") + asidePath))
            << note.toStdString();

        ASSERT_TRUE(project.close(true));
        EXPECT_EQ(bytesOf(asidePath), bytes);
        ProjectFile saved;
        QString damage;
        saved.load(path, false, &damage);
        EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
        ASSERT_EQ(saved.rawFileCount(), 4);
        for (int n : c.rawKept)
            EXPECT_EQ(saved.rawFiles[size_t(n - 1)].path, raw[n - 1]) << n;
        EXPECT_EQ(saved.transducerResults.size(), c.resultsKept.size());

        // Opened again: read whole, nothing more set aside or told.
        ProjectData again;
        again.load(path, progress);
        EXPECT_TRUE(again.projectFileNote.isEmpty()) << again.projectFileNote.toStdString();
        EXPECT_EQ(asideOf(path), aside);
    }
    EXPECT_EQ(made, 4);
}

// The manual adjustments are walked past a transducer whose line was lost, and a count the file
// cannot hold is walked only as far as its entries.
TEST(ProjectLoadTest, TheAdjustmentsAfterABrokenLineAreRead)
{
    for (const QByteArray &count : { QByteArray("2"), QByteArray("2147483647") }) {
        SCOPED_TRACE(count.toStdString());
        QTemporaryDir dir;
        ProjectFile file;
        file.adjust.transducers[2001] = { QStringLiteral("Head 1"), 20, { 0.25, 0.5, 0.0 } };
        file.adjust.transducers[2002] = { QStringLiteral("Head 2"), 21, { 0.75, -0.5, 0.0 } };
        const QString path = writeProject(dir, file, { dir.filePath(QStringLiteral("a.xtf")) });
        QByteArray bytes = bytesOf(path);
        ASSERT_TRUE(bytes.contains("Transducer1-TransducerID=2001"));
        // Of another size: Qt takes a file of the same size and time as the one it wrote.
        bytes.replace("Transducer1-TransducerID=2001", "Transducer1-TransducerID  2001");
        bytes.replace("TransducerCount=2", "TransducerCount=" + count);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();

        ProjectFile read;
        QString damage;
        read.load(path, false, &damage);
        EXPECT_TRUE(damage.contains(QStringLiteral("Transducer1-TransducerID  2001")))
            << damage.toStdString();
        ASSERT_EQ(read.adjust.transducers.size(), 1u);
        ASSERT_EQ(read.adjust.transducers.count(2002), 1u);
        EXPECT_EQ(read.adjust.transducers.at(2002).offset.x, 0.75);
    }
}

// The project's modified vessel configuration that cannot be read is the user's only copy of
// their set-up changes: it is set aside whole and the user told, not removed at the close.
TEST(ProjectLoadTest, AnUnreadableModifiedConfigurationIsSetAsideAndTold)
{
    using namespace XtfTestPackets;
    for (const QByteArray &bytes :
        { QByteArray("<?xml version=\"1.0\"?>\n<SurveyConfiguration><Vehicles><Veh"),
            QByteArray(64, '\0') }) {
        QTemporaryDir dir;
        const Stamp first;
        const QString path = writeProject(dir, ProjectFile(),
            { writeFile(dir, QStringLiteral("line1.xtf"), qinsyFile(3, 16, first)) });
        const QString modified = dir.filePath(QStringLiteral("patch.config.xml"));
        writeFile(dir, QStringLiteral("patch.config.xml"), bytes);

        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        const QStringList aside = asideOf(modified);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = dir.filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), bytes);
        const QString &note = project.projectFileNote;
        EXPECT_TRUE(note.contains(modified)) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("It is kept as ") + asidePath))
            << note.toStdString();

        ASSERT_TRUE(project.close(true));
        EXPECT_EQ(asideOf(modified), aside);
        EXPECT_EQ(bytesOf(asidePath), bytes);

        ProjectData again;
        again.load(path, progress);
        EXPECT_TRUE(again.projectFileNote.isEmpty()) << again.projectFileNote.toStdString();
        EXPECT_EQ(asideOf(modified), aside);
    }
}

// A project file that does not open (garbage, zeroed, cut before its set-up key) is not written
// over by the close that follows; one whose first bytes are zeroed is read as far as it goes and
// set aside whole.
TEST(ProjectLoadTest, AProjectFileThatDoesNotOpenIsNotWrittenOver)
{
    QTemporaryDir dir;
    ProjectFile file;
    const QString path = writeProject(dir, file, { dir.filePath(QStringLiteral("line1.xtf")) });
    const QByteArray whole = bytesOf(path);
    for (const QByteArray &bytes : { QByteArray(whole.size() + 1, '\0'), whole.left(20) + "\n",
             QByteArray("\x89PNG\r\n\x1a\n garbage") }) {
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        EXPECT_EQ(project.load(path, progress), uint32_t(ProjectData::LoadNoProjectFile));
        project.close(true);
        EXPECT_EQ(bytesOf(path), bytes);
    }
}

// A raw file switched off is switched off at its own place in the project file, also when a
// place before it holds no file that could be read (its line lost, or the file gone from disk).
TEST(ProjectLoadTest, AFileSwitchedOffIsSoInTheProjectFileBehindAPlaceWithoutAFile)
{
    using namespace XtfTestPackets;
    for (const bool lineLost : { true, false }) {
        SCOPED_TRACE(lineLost ? "line of raw file 2 lost" : "raw file 2 gone from disk");
        QTemporaryDir dir;
        const Stamp first;
        QStringList raw;
        for (int k = 0; k < 3; ++k)
            raw << writeFile(dir, QStringLiteral("line%1.xtf").arg(k + 1),
                qinsyFile(3, 16, first.plus(60000 * k)));
        const QString path = writeProject(dir, ProjectFile(), raw);
        if (lineLost) {
            QByteArray bytes = bytesOf(path);
            bytes.replace("XTFFile-2=", "XTFFile-2  ");
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        } else {
            ASSERT_TRUE(QFile::remove(raw[1]));
        }

        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        ASSERT_EQ(project.fileCount(), 2);
        ASSERT_EQ(project.files[1]->path, raw[2]);
        // line3.xtf off, line1.xtf on.
        ASSERT_TRUE(project.setEnabledFiles({ project.files[0]->index }, progress));
        ASSERT_TRUE(project.close(true));

        ProjectFile saved;
        saved.load(path, false);
        ASSERT_EQ(saved.rawFileCount(), 3);
        EXPECT_EQ(saved.rawFiles[0].path, raw[0]);
        EXPECT_TRUE(saved.rawFiles[0].enabled);
        EXPECT_EQ(saved.rawFiles[2].path, raw[2]);
        EXPECT_FALSE(saved.rawFiles[2].enabled);
    }
}

namespace {

// While it lives the file is immutable: no user, root neither, may write it (the read-only
// file of a user who may not change it); its folder stays writable.
class ImmutableFile
{
public:
    explicit ImmutableFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableFile()
    {
        int flags = 0;
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ImmutableFile(const ImmutableFile &) = delete;
    ImmutableFile &operator=(const ImmutableFile &) = delete;
    bool active() const { return m_set; }

private:
    int m_fd = -1;
    bool m_set = false;
};

// A project of three raw files whose second line is broken.
QString projectWithALostLine(const QTemporaryDir &dir, QStringList &raw)
{
    using namespace XtfTestPackets;
    const Stamp first;
    for (int k = 0; k < 3; ++k)
        raw << writeFile(
            dir, QStringLiteral("line%1.xtf").arg(k + 1), qinsyFile(3, 16, first.plus(60000 * k)));
    const QString path = writeProject(dir, ProjectFile(), raw);
    QByteArray bytes = bytesOf(path);
    bytes.replace("XTFFile-2=", "XTFFile-2  ");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(out.write(bytes), bytes.size());
    return path;
}

// The note of a project file with a lost line that cannot be written: left, never replaced.
void expectToldLeftAsReadOnly(const QString &note)
{
    EXPECT_TRUE(note.contains(QStringLiteral("raw file 2 of 3 is not in it"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("It is read-only: it is left as it is")))
        << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("holds what is added"))) << note.toStdString();
}

} // namespace

// A damaged project file the user may not write is never written over: it is not copied aside
// at any open, and each open says it is left as it is, never that a new file holds the added.
TEST(ProjectLoadTest, ADamagedReadOnlyProjectFileIsLeftAndNeverCopiedAside)
{
    QTemporaryDir dir;
    QStringList raw;
    const QString path = projectWithALostLine(dir, raw);
    const QByteArray bytes = bytesOf(path);
    ImmutableFile readOnly(path);
    if (!readOnly.active())
        GTEST_SKIP() << "the file system here keeps no immutable flag";
    ASSERT_FALSE(QFileInfo(path).isWritable());
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE(open);
        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        EXPECT_EQ(project.fileCount(), 2);
        expectToldLeftAsReadOnly(project.projectFileNote);
        project.close(true);
        EXPECT_TRUE(asideOf(path).isEmpty());
        EXPECT_EQ(bytesOf(path), bytes);
    }
}

// The place of a raw file whose line was lost stays empty through saves and opens: the project
// folder (and then a file named after it) is no raw file.
TEST(ProjectLoadTest, TheEmptyPlaceOfALostRawFileLineStaysEmptyThroughSaves)
{
    QTemporaryDir dir;
    QStringList raw;
    const QString path = projectWithALostLine(dir, raw);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        ProjectData project;
        Tvl::Util::ProgressDummy progress;
        project.load(path, progress);
        ASSERT_EQ(project.projectFile.rawFileCount(), 3);
        EXPECT_TRUE(project.projectFile.rawFiles[1].path.isEmpty())
            << project.projectFile.rawFiles[1].path.toStdString();
        ASSERT_TRUE(project.close(true));
        ProjectFile saved;
        saved.load(path, false);
        ASSERT_EQ(saved.rawFileCount(), 3);
        EXPECT_EQ(saved.rawFiles[0].path, raw[0]);
        EXPECT_TRUE(saved.rawFiles[1].path.isEmpty()) << saved.rawFiles[1].path.toStdString();
        EXPECT_EQ(saved.rawFiles[2].path, raw[2]);
    }
}

// On an exFAT stick, which keeps no permission bits: a damaged project file is set aside once
// over three opens, each note tells only what holds, and the place of the lost raw file stays
// empty in every save; with the stick mounted read-only it is left, never copied, at each open.
TEST(ProjectLoadTest, ADamagedProjectFileOnAnExfatStickIsSetAsideOnceOrLeftWhenReadOnly)
{
    for (const bool readOnly : { false, true }) {
        SCOPED_TRACE(readOnly ? "stick mounted read-only" : "writable stick");
        QTemporaryDir scratch;
        Tvl::Testing::ExfatDisk stick(scratch.path());
        if (!stick.mounted())
            GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
        QTemporaryDir dir(stick.path() + QStringLiteral("/Survey-XXXXXX"));
        ASSERT_TRUE(dir.isValid());
        QStringList raw;
        const QString path = projectWithALostLine(dir, raw);
        const QByteArray damaged = bytesOf(path);
        std::unique_ptr<Tvl::Testing::ReadOnlyMount> locked;
        if (readOnly) {
            locked = std::make_unique<Tvl::Testing::ReadOnlyMount>(stick.path());
            ASSERT_TRUE(locked->active());
            ASSERT_FALSE(QFileInfo(path).isWritable());
        }
        QStringList aside;
        for (int open = 1; open <= 3; ++open) {
            SCOPED_TRACE(open);
            ProjectData project;
            Tvl::Util::ProgressDummy progress;
            project.load(path, progress);
            EXPECT_EQ(project.fileCount(), 2);
            ASSERT_EQ(project.projectFile.rawFileCount(), 3);
            EXPECT_TRUE(project.projectFile.rawFiles[1].path.isEmpty())
                << project.projectFile.rawFiles[1].path.toStdString();
            const QString note = project.projectFileNote;
            if (readOnly) {
                expectToldLeftAsReadOnly(note);
            } else if (open == 1) {
                aside = asideOf(path);
                ASSERT_EQ(aside.size(), 1);
                const QString asidePath = QFileInfo(path).dir().filePath(aside.front());
                EXPECT_EQ(bytesOf(asidePath), damaged);
                EXPECT_TRUE(note.contains(QStringLiteral("raw file 2 of 3 is not in it")))
                    << note.toStdString();
                EXPECT_TRUE(note.contains(QStringLiteral("It is kept as ") + asidePath
                    + QStringLiteral("; a new ") + path + QStringLiteral(" holds what is added")))
                    << note.toStdString();
                // Said only where it holds: the file at the path reads whole now.
                ProjectFile written;
                QString damage;
                written.load(path, false, &damage);
                EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
            } else {
                EXPECT_TRUE(note.isEmpty()) << note.toStdString();
            }
            project.close(true);

            if (readOnly) {
                EXPECT_TRUE(asideOf(path).isEmpty());
                EXPECT_EQ(bytesOf(path), damaged);
                continue;
            }
            EXPECT_EQ(asideOf(path), aside);
            ProjectFile saved;
            QString damage;
            saved.load(path, false, &damage);
            EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
            ASSERT_EQ(saved.rawFileCount(), 3);
            EXPECT_EQ(saved.rawFiles[0].path, raw[0]);
            EXPECT_TRUE(saved.rawFiles[1].path.isEmpty()) << saved.rawFiles[1].path.toStdString();
            EXPECT_EQ(saved.rawFiles[2].path, raw[2]);
        }
    }
}
