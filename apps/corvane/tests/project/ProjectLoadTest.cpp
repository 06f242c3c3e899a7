#include "TestFiles.h"

#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "decode/tests/KongsbergTestFiles.h"
#include "decode/tests/XtfTestPackets.h"
#include "math/RotationDef.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "util/ProgressDummy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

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
// head that recorded is its first.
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

    // Positions of both antennas, attitude of sensor 1, headings of the gyro, pings of head 2.
    const std::set<int32_t> used { 100001, 100002, 200001, 200003, secondHead };
    ASSERT_EQ(project.workingVehicles.size(), 1);
    std::set<int32_t> slotIds;
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : project.workingVehicles.first().getSystems()) {
        slotIds.insert(system->getSlotId());
        if (const auto *m = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = m;
    }
    EXPECT_EQ(slotIds, used);
    ASSERT_NE(multibeam, nullptr);
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    EXPECT_EQ(multibeam->getTransducer(0).getSlotId(), secondHead);
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), int(KongsbergEMTestDatagrams::allSerial));
    ASSERT_EQ(project.transducers.size(), 2u);
    EXPECT_EQ(project.transducers[0]->slotId, secondHead);
    EXPECT_EQ(project.transducers[0]->secondaryHead, 0);
}
