/*
 * Checks how a session takes an external trajectory, from an SBET file or an edited .tvltrj file,
 * into its raw files. The constructor already checks the file and the configuration and assigns
 * slots for the position and motion systems; readTrajectory then loads the records, and
 * mergeTrajectory puts those that fit the time span of a file among its raw items. The cases
 * follow that order and set the time span by hand, so no raw data has to be decoded. Log messages
 * are read back from a file in the fixture's temporary folder.
 */
#include "processing/Processor.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "util/ProgressDummy.h"
#include "util/log/LogFileSink.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Tvl::MbeProc::MbeProcSettings;
using Tvl::MbeProc::Processor;

namespace {

// An SBET file: per record 17 little-endian doubles, time first, angles in radians.
QString writeSbet(const QString &path, int records)
{
    // An empty string is returned when the file cannot be created, otherwise the path, so the call
    // can stand directly inside another one.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    // The precision set on the stream, not the C++ type, decides how many bytes a number takes.
    // With 8 bytes each, a record is 17 * 8 = 136 bytes.
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (int i = 0; i < records; ++i) {
        // The times are 100, 101, 102 and so on. The angles are latitude 52.0 and longitude 3.5
        // degrees: 52 * pi / 180 = 0.90757. The values not listed are set to zero by the language.
        const double values[17] = { 100.0 + i, 0.907571211037051, 0.061086523819802, 0.0 };
        for (double v : values)
            out << v;
    }
    return path;
}

// Gives each case its own folder and a log that is already listening when the session is
// constructed. That matters because several of the expected messages come from the constructor.
class ProcessorTrajectoryTest : public ::testing::Test
{
protected:
    QString logText() const
    {
        // The log is read while the sink still has it open, and it holds everything since the case
        // began. If it cannot be opened the text is empty, so a check for a message fails.
        QFile file(m_dir.filePath("session.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    MbeProcSettings settings(int mode, const QString &trajectoryFile) const
    {
        MbeProcSettings s;
        // The configuration is a full one from the test data. A case that needs it missing
        // replaces this path afterwards.
        s.configFile = TVL_TEST_DATA_DIR "/full_config.xml";
        s.trajectory.mode = mode;
        s.trajectory.file = trajectoryFile;
        return s;
    }
    // The first slot of the configuration's next free thousand, where generated systems go.
    static int firstFreeThousand()
    {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        EXPECT_TRUE(configuration.loadFromFile(TVL_TEST_DATA_DIR "/full_config.xml"));
        // The division drops the remainder, so the result lies above the highest slot in use: 2345
        // gives (2 + 1) * 1000 = 3000, and 3000 itself gives 4000.
        return (Tvl::SurveyConfig::SurveyConfigurationUtils(configuration).getMaxSlotId() / 1000
                   + 1)
            * 1000;
    }

    // The order of these two members matters. The folder must exist before the sink opens a file
    // in it, and members are destroyed in reverse, so the sink is gone before the folder is
    // deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<Tvl::Util::LogFileSink> m_log
        = std::make_unique<Tvl::Util::LogFileSink>(m_dir.filePath("session.log"));
};

} // namespace

TEST_F(ProcessorTrajectoryTest, NoTrajectoryIsSaidAndNothingIsRead)
{
    Processor session(settings(0, QString()), QStringList {});
    Tvl::Util::ProgressDummy progress;
    // In mode 0 readTrajectory returns false, which here means that there is nothing to merge.
    // Both slot numbers stay 0, the value for no system.
    EXPECT_FALSE(session.readTrajectory(progress));
    EXPECT_EQ(session.positionSlotId(), 0);
    EXPECT_EQ(session.motionSlotId(), 0);
    EXPECT_TRUE(logText().contains("No Trajectory is Used"));
}

TEST_F(ProcessorTrajectoryTest, MissingFileIsLoggedAndTheFilesStillGo)
{
    const QString missing = m_dir.filePath("none.out");
    // Nothing is run in this case, so the message must come from constructing the session. The raw
    // file stays in its list, without a trajectory.
    Processor session(settings(1, missing), QStringList { "/x/line1.tvlraw" });
    EXPECT_EQ(session.positionSlotId(), 0);
    EXPECT_EQ(session.files().size(), 1u);
    EXPECT_TRUE(logText().contains(
        "The Trajectory File: '" + missing + "' could not be found on disk!"));
}

TEST_F(ProcessorTrajectoryTest, ConfigurationWithoutVehiclesTakesNoTrajectory)
{
    // The trajectory file is a good one, so the configuration is the only reason left for refusing
    // it.
    MbeProcSettings s = settings(1, writeSbet(m_dir.filePath("t.out"), 2));
    s.configFile = m_dir.filePath("missing.xml");
    Processor session(s, QStringList {});
    EXPECT_EQ(session.positionSlotId(), 0);
    EXPECT_TRUE(logText().contains("Trajectory Requires a valid Survey Config XML File, this one "
                                   "contains NO vehicles"));
}

TEST_F(ProcessorTrajectoryTest, ModesChooseThePositionAndMotionSystems)
{
    const QString sbet = writeSbet(m_dir.filePath("t.out"), 2);
    const int base = firstFreeThousand();
    struct Case {
        int mode;
        int positionSlot;
        int motionSlot;
        const char *positions;
        const char *motion;
    };
    // Mode 1 uses positions, mode 3 motion and mode 2 both. Motion gets the second slot of the
    // thousand even in mode 3, where the first one is not used.
    const Case cases[] = {
        { 1, base, 0, "YES", "NO" },
        { 2, base, base + 1, "YES", "YES" },
        { 3, 0, base + 1, "NO", "YES" },
    };
    for (const Case &c : cases) {
        Processor session(settings(c.mode, sbet), QStringList { "/x/line1.tvlraw" });
        EXPECT_EQ(session.positionSlotId(), c.positionSlot) << c.mode;
        EXPECT_EQ(session.motionSlotId(), c.motionSlot) << c.mode;
        // The log grows over the three rows, but no two rows have the same slots and answers, so a
        // line from an earlier row cannot satisfy a later one.
        const QString line = QStringLiteral("Trajectory use Positions:%1 Slot ID:%2 use Motion:%3 "
                                            "Slot ID:%4")
                                 .arg(c.positions)
                                 .arg(c.positionSlot)
                                 .arg(c.motion)
                                 .arg(c.motionSlot);
        EXPECT_TRUE(logText().contains(line)) << line.toStdString();
        // Every file's configuration copy holds the trajectory systems.
        ASSERT_EQ(session.files().size(), 1u);
        // The cast removes const only to construct the helper; the configuration is queried here
        // and not changed.
        Tvl::SurveyConfig::SurveyConfigurationUtils utils(
            const_cast<Tvl::SurveyConfig::SurveyConfiguration &>(
                session.files().front()->configuration));
        EXPECT_TRUE(utils.hasGeneratedSystems()) << c.mode;
        Tvl::Util::ProgressDummy progress;
        EXPECT_TRUE(session.readTrajectory(progress));
    }
    EXPECT_TRUE(logText().contains("Trajectory " + sbet + " contains 2 Positions"));
}

TEST_F(ProcessorTrajectoryTest, RecordsWithinASecondOfTheFileAreMerged)
{
    // SBET times count from the Sunday before the reference, 2021-06-06 00:00 UTC.
    constexpr double weekStart = 1622937600.0;
    const QString sbet = writeSbet(m_dir.filePath("t.out"), 4);
    // Modes 1 and 3 each ask for one kind of data, so every SBET record in the window adds a
    // single item, and the count of two holds for both.
    for (int mode : { 1, 3 }) {
        MbeProcSettings s = settings(mode, sbet);
        s.trajectory.referenceTime = 1623240000.0; // 2021-06-09 12:00 UTC
        Processor session(s, QStringList { "/x/line1.tvlraw" });
        Tvl::Util::ProgressDummy progress;
        ASSERT_TRUE(session.readTrajectory(progress));
        // The file has not been read, so its first and last time are set by hand below. They must
        // be in place before the merge, which selects records by them.
        Tvl::MbeProc::MbeFile &file = *session.files().front();
        // Records at 100 .. 103 s; the window of a file at 101.5 s holds 101 and 102.
        file.firstTime = file.lastTime = weekStart + 101.5;
        session.mergeTrajectory(file);
        ASSERT_EQ(file.rawItems.size(), 2u) << mode;
        for (size_t i = 0; i < file.rawItems.size(); ++i) {
            // The merged times are absolute: the seconds of the week have been added to the start
            // of the week found from the reference time. The items also come in time order.
            EXPECT_NEAR(file.rawItems[i]->getTime(), weekStart + 101.0 + double(i), 1e-6);
            if (mode == 1) {
                auto position = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(file.rawItems[i]);
                ASSERT_TRUE(position);
                EXPECT_NEAR(position->getLatitude(), 52.0, 1e-9);
                EXPECT_NE(position->getSource().first, 0) << "routed to its system";
            } else {
                auto motion = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(file.rawItems[i]);
                ASSERT_TRUE(motion);
                EXPECT_NE(motion->getSource().first, 0) << "routed to its system";
            }
        }
    }
}

TEST_F(ProcessorTrajectoryTest, AcceptedPositionsAreMergedAndRejectedOnesStayOut)
{
    using Tvl::Traject::Position;
    constexpr double start = 1623240000.0;
    struct Case {
        qint16 rejectCode;
        quint32 flags;
        double dy; // degrees of latitude the user moved the position
        bool merged;
    };
    // A position is merged when its reject code is 0 or when the accepted flag is set, however
    // many check bits the code has. The fifth row has two bits and no flag, so it stays out.
    const Case cases[] = {
        { 0, 0, 0.0, true },                                  // never flagged
        { 0x02, Position::FlagAccepted, 0.0, true },          // GPS quality, accepted by hand
        { 0x01, 0, 0.0, false },                              // rejected by hand
        { 0x10, Position::FlagAccepted, 0.00001, true },      // time-out fixed and accepted
        { 0x02 | 0x04, 0, 0.0, false },                       // two checks, never accepted
        { 0, Position::FlagAccepted, 0.0, true },
    };
    Tvl::Traject::Trajectory trajectory;
    // The coordinates are stored as degrees, with longitude in x and latitude in y, so they can be
    // compared directly with those of the merged records.
    trajectory.coordinateState = Tvl::Traject::Trajectory::StateGeographic;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Position p;
        p.time = start + double(i);
        p.x = 3.5;
        // Each position has its own latitude, 0.001 degrees from the next. A wrong choice or a
        // wrong order would therefore show up as a wrong value.
        p.y = 52.0 + 0.001 * double(i);
        p.dy = cases[i].dy;
        p.rejectCode = cases[i].rejectCode;
        p.flags = cases[i].flags;
        trajectory.positions.push_back(p);
    }
    const QString path = m_dir.filePath("edited.tvltrj");
    ASSERT_TRUE(trajectory.saveToFile(path));

    Processor session(settings(1, path), QStringList { "/x/line1.tvlraw" });
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(session.readTrajectory(progress));
    Tvl::MbeProc::MbeFile &file = *session.files().front();
    file.firstTime = start;
    // The span reaches from the first to the last position, so the time window excludes none of
    // them and only the reject state decides.
    file.lastTime = start + double(std::size(cases) - 1);
    session.mergeTrajectory(file);

    // The latitudes to expect are 52.000, 52.001, 52.00301 and 52.005. The third includes the
    // manual shift of 0.00001, so the merge must add dy to y.
    std::vector<double> expectedLatitudes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].merged)
            expectedLatitudes.push_back(52.0 + 0.001 * double(i) + cases[i].dy);
    }
    // The sizes must agree before the loop, which uses the same index for both lists.
    ASSERT_EQ(file.rawItems.size(), expectedLatitudes.size());
    for (size_t i = 0; i < file.rawItems.size(); ++i) {
        auto position = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(file.rawItems[i]);
        ASSERT_TRUE(position);
        EXPECT_NEAR(position->getLatitude(), expectedLatitudes[i], 1e-9) << i;
    }
}
