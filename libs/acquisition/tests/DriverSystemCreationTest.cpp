/*
 * Checks how driver definitions are turned into systems of a vehicle. Each test builds a vehicle
 * with known locations, passes definitions from FakeDrivers together with a running id counter,
 * and then inspects the systems appended to the vehicle. The counter holds the last id used, not
 * the next free one, and is advanced by the call for each system created. The tests cover naming
 * and numbering, then the location each kind is given, and finally how flags and listed
 * observations shape the motion, positioning, auxiliary and single-beam systems.
 */
#include "FakeDrivers.h"

#include "acquisition/drivers/DriverSystemCreation.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/systems/SystemTargets.h"
#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/systems/SystemUsbl.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace Tvl::SurveyConfig;
using FakeDrivers::definition;

namespace {

// The device, vehicle and location ids all differ, so an id that ends up in the wrong field shows
// as a mismatch.
constexpr int32_t deviceId = 3;
// The vehicle's locations: the reference point, the highest and the lowest one.
constexpr int32_t referenceId = 41;
constexpr int32_t highestId = 42;
constexpr int32_t lowestId = 43;

Vehicle surveyVehicle()
{
    Vehicle vehicle;
    vehicle.setId(4);
    vehicle.setName(QStringLiteral("Boat"));
    addOffsetLocation(vehicle.getOffsets(), 4, 44, QStringLiteral("Deck"), 1.0, 0.0, -1.0);
    addOffsetLocation(vehicle.getOffsets(), 4, lowestId, QStringLiteral("Keel"), 2.0, 1.0, 3.0);
    addOffsetLocation(vehicle.getOffsets(), 4, referenceId, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    addOffsetLocation(vehicle.getOffsets(), 4, highestId, QStringLiteral("Mast"), 0.0, 0.0, -5.0);
    return vehicle;
}

// The pointer form of dynamic_cast yields null for a system of another kind, which the expectation
// reports. The returned reference points into the vehicle's system list, so the vehicle must
// outlive it.
template <typename System> const System &systemAt(const Vehicle &vehicle, int index)
{
    const auto *system = dynamic_cast<const System *>(vehicle.getSystems().at(index).get());
    EXPECT_NE(nullptr, system);
    return *system;
}

// The lever-arm location the kind keeps for itself.
int32_t placedAt(const SystemBase &system)
{
    if (auto *s = dynamic_cast<const SystemPositioning *>(&system))
        return s->getOffsetId();
    if (auto *s = dynamic_cast<const SystemMotion *>(&system))
        return s->getOffsetId();
    // A multibeam has a location per head and direction, so one id can be returned only if they
    // all agree. At least one transducer must exist, because the first is read before the loop.
    if (auto *s = dynamic_cast<const SystemMultibeam *>(&system)) {
        // Every head, transmitter and receiver alike.
        const int32_t first = s->getTransducer(0).getTxOffsetId();
        // Starts at 0 again, although that transmitter is the reference value, so that the first
        // head's receiver is compared as well.
        for (int i = 0; i < s->getTransducerCount(); ++i) {
            // The -2 marks heads that disagree. It differs from -1 for a kind without a location
            // of its own and from 0 for a location that was not found, so a failure tells the
            // three apart.
            if (s->getTransducer(i).getTxOffsetId() != first
                || s->getTransducer(i).getRxOffsetId() != first)
                return -2;
        }
        return first;
    }
    if (auto *s = dynamic_cast<const SystemSbe *>(&system))
        return s->getOffsetId();
    if (auto *s = dynamic_cast<const SystemTime *>(&system))
        return s->getOffsetId();
    if (auto *s = dynamic_cast<const SystemUsbl *>(&system))
        return s->getOffsetId();
    if (auto *s = dynamic_cast<const SystemLaser *>(&system))
        return s->getOffsetId();
    if (auto *s = dynamic_cast<const SystemTargets *>(&system))
        return s->getOffsetId();
    // Reached by the auxiliary system, whose location is kept on its observations instead.
    return -1;
}

TEST(DriverSystemCreationTest, DefinitionWithoutChannelsGivesOneUnsuffixedSystem)
{
    Vehicle vehicle = surveyVehicle();
    int32_t nextSystemId = 10;

    // The counter goes from 10 to 11 and the system takes 11, so the value is raised before it is
    // used. With no channel to name, the slot id is 0 and the name has no brackets.
    createSystemsFromDefinitions(
        vehicle, deviceId, nextSystemId, { definition(SystemKindTime, QStringLiteral("Time")) });

    ASSERT_EQ(1, vehicle.getSystems().size());
    const SystemBase &system = *vehicle.getSystems().at(0);
    EXPECT_EQ(QStringLiteral("Time"), system.getName());
    EXPECT_EQ(11, system.getId());
    EXPECT_EQ(11, nextSystemId);
    EXPECT_EQ(0, system.getSlotId());
    EXPECT_EQ(deviceId, system.getDeviceId());
    EXPECT_EQ(SystemKindTime, system.getKind());
}

TEST(DriverSystemCreationTest, ChannelsNameTheirSystems)
{
    Vehicle vehicle = surveyVehicle();
    int32_t nextSystemId = 10;

    // The second channel has an empty name, so its id fills the brackets: Attitude[201]. Both
    // channels keep their own id as the slot id of their system.
    createSystemsFromDefinitions(vehicle, deviceId, nextSystemId,
        { definition(SystemKindMotion, QStringLiteral("Attitude"), 0,
            DriverSystemDef::SeveralChannels,
            { { 200, QStringLiteral("Primary") }, { 201, QString() } }) });

    ASSERT_EQ(2, vehicle.getSystems().size());
    EXPECT_EQ(QStringLiteral("Attitude[Primary]"), vehicle.getSystems().at(0)->getName());
    EXPECT_EQ(200, vehicle.getSystems().at(0)->getSlotId());
    EXPECT_EQ(11, vehicle.getSystems().at(0)->getId());
    EXPECT_EQ(QStringLiteral("Attitude[201]"), vehicle.getSystems().at(1)->getName());
    EXPECT_EQ(201, vehicle.getSystems().at(1)->getSlotId());
    EXPECT_EQ(12, vehicle.getSystems().at(1)->getId());
    EXPECT_EQ(12, nextSystemId);
}

TEST(DriverSystemCreationTest, ChannelCountsPerMode)
{
    const QList<DriverSystemDef::Channel> three
        = { { 1, QStringLiteral("A") }, { 2, QStringLiteral("B") }, { 3, QStringLiteral("C") } };
    // Mode 1 gives two systems of three channels, mode 2 all three.
    const std::vector<std::pair<qint32, int>> table
        = { { DriverSystemDef::OneChannel, 2 }, { DriverSystemDef::SeveralChannels, 3 } };
    // Vehicle and counter start afresh for each mode, so the system ids run from 1 in both rounds.
    // With OneChannel the first two channels, 1 and 2, are used and channel 3 is left out.
    for (const auto &[mode, expected] : table) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 0;
        createSystemsFromDefinitions(vehicle, deviceId, nextSystemId,
            { definition(SystemKindPosition, QStringLiteral("Pos"), 0, mode, three) });
        // Must be an assertion that stops the test, since the loop below indexes the list up to
        // the expected count.
        ASSERT_EQ(expected, vehicle.getSystems().size()) << mode;
        for (int i = 0; i < expected; ++i) {
            EXPECT_EQ(three.at(i).id, vehicle.getSystems().at(i)->getSlotId());
            EXPECT_EQ(i + 1, vehicle.getSystems().at(i)->getId());
        }
    }
}

TEST(DriverSystemCreationTest, DefinitionsInOrderTakeConsecutiveIds)
{
    Vehicle vehicle = surveyVehicle();
    int32_t nextSystemId = 20;

    // The middle definition has kind 0 and yields no system. It must not use up an id either, so
    // the motion system follows with 22 right after 21.
    createSystemsFromDefinitions(vehicle, deviceId, nextSystemId,
        { definition(SystemKindPosition, QStringLiteral("Positioning")),
            definition(0, QStringLiteral("Nothing")),
            definition(SystemKindMotion, QStringLiteral("Motion")) });

    ASSERT_EQ(2, vehicle.getSystems().size());
    EXPECT_EQ(SystemKindPosition, vehicle.getSystems().at(0)->getKind());
    EXPECT_EQ(21, vehicle.getSystems().at(0)->getId());
    EXPECT_EQ(SystemKindMotion, vehicle.getSystems().at(1)->getKind());
    EXPECT_EQ(22, vehicle.getSystems().at(1)->getId());
    EXPECT_EQ(22, nextSystemId);
}

TEST(DriverSystemCreationTest, KindsWithoutSystemCreateNothing)
{
    // Covers zero, a negative number and a positive number that names no system kind.
    for (qint32 kind : { 0, 10, -1 }) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 5;
        // The return value is the number of systems created, 0 here and 1 in the location test
        // below. The counter must stay at 5, or a skipped definition would leave a gap in the ids.
        EXPECT_EQ(0,
            createSystemFromDefinition(vehicle, deviceId, nextSystemId,
                definition(kind, QStringLiteral("X")), 0, QString()))
            << kind;
        EXPECT_TRUE(vehicle.getSystems().isEmpty());
        EXPECT_EQ(5, nextSystemId);
    }
}

TEST(DriverSystemCreationTest, EachKindSitsAtItsLocation)
{
    // Positioning and time go to the highest point, the sounding and laser kinds to the lowest,
    // and motion, USBL and targets to the reference point. The auxiliary row expects -1 because
    // placedAt finds no location on the system itself.
    const std::vector<std::pair<qint32, int32_t>> table = {
        { SystemKindPosition, highestId },
        { SystemKindMotion, referenceId },
        { SystemKindAuxiliary, -1 },
        { SystemKindMultibeam, lowestId },
        { SystemKindSinglebeam, lowestId },
        { SystemKindTime, highestId },
        { SystemKindUsbl, referenceId },
        { SystemKindLaser, lowestId },
        { SystemKindTargets, referenceId },
    };
    for (const auto &[kind, location] : table) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 0;
        EXPECT_EQ(1,
            createSystemFromDefinition(vehicle, deviceId, nextSystemId,
                definition(kind, QStringLiteral("S")), 0, QString()));
        ASSERT_EQ(1, vehicle.getSystems().size()) << kind;
        EXPECT_EQ(kind, vehicle.getSystems().at(0)->getKind());
        EXPECT_EQ(location, placedAt(*vehicle.getSystems().at(0))) << kind;
    }
}

// The vehicle has no locations at all. The three kinds stand for the three lookups, highest,
// reference and lowest, and each must still create its system, with location id 0. For the
// multibeam this also means 0 on every head, since placedAt would otherwise give -2.
TEST(DriverSystemCreationTest, MissingLocationsGiveIdZero)
{
    for (qint32 kind : { SystemKindPosition, SystemKindMotion, SystemKindMultibeam }) {
        Vehicle vehicle;
        vehicle.setId(1);
        int32_t nextSystemId = 0;
        createSystemFromDefinition(
            vehicle, deviceId, nextSystemId, definition(kind, QStringLiteral("S")), 0, QString());
        ASSERT_EQ(1, vehicle.getSystems().size());
        EXPECT_EQ(0, placedAt(*vehicle.getSystems().at(0))) << kind;
    }
}

// One row of expectations for a flag combination. Pitch, roll and heave share a single field
// because the flags switch them on or off together, while heading is switched separately.
struct MotionCase
{
    quint64 flags;
    bool pitchRollHeave;
    bool heading;
    double pitchScale;
    double rollScale;
    double heaveScale;
    bool errors;
};

TEST(DriverSystemCreationTest, MotionFlags)
{
    namespace F = DriverSystemFlags;
    // With no flags, pitch is already scaled by -1.0 while roll and heave are at 1.0.
    // PitchPositive therefore removes a sign change, whereas RollNegative and HeaveNegative add
    // one. The row with 0x0B is written as a bare number, so it also ties the flag constants to
    // fixed bits: changing their values would alter how that row is read.
    const std::vector<MotionCase> table = {
        { 0, true, true, -1.0, 1.0, 1.0, false },
        { F::ErrorObservations, true, true, -1.0, 1.0, 1.0, true },
        { F::PitchPositive, true, true, 1.0, 1.0, 1.0, false },
        { F::RollNegative, true, true, -1.0, -1.0, 1.0, false },
        { F::HeaveNegative, true, true, -1.0, 1.0, -1.0, false },
        { F::NoHeading, true, false, -1.0, 1.0, 1.0, false },
        { F::NoAttitude, false, true, -1.0, 1.0, 1.0, false },
        // Errors, pitch bow up, heave down: what several inertial systems declare.
        { 0x0B, true, true, 1.0, 1.0, -1.0, true },
        // Bow up, starboard down, heave up: the text sentences' convention.
        { F::ErrorObservations | F::PitchPositive, true, true, 1.0, 1.0, 1.0, true },
    };
    for (const MotionCase &c : table) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 0;
        createSystemFromDefinition(vehicle, deviceId, nextSystemId,
            definition(SystemKindMotion, QStringLiteral("Motion"), c.flags), 0, QString());
        const auto &motion = systemAt<SystemMotion>(vehicle, 0);
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        EXPECT_EQ(c.pitchRollHeave, motion.isPitchEnabled());
        EXPECT_EQ(c.pitchRollHeave, motion.isRollEnabled());
        EXPECT_EQ(c.pitchRollHeave, motion.isHeaveEnabled());
        EXPECT_EQ(c.heading, motion.isHeadingEnabled());
        // Exact comparison of doubles is fine here, as 1.0 and -1.0 have exact representations and
        // no rounding is involved.
        EXPECT_EQ(c.pitchScale, motion.getObservationScaleFactor(ObsPitch));
        EXPECT_EQ(c.rollScale, motion.getObservationScaleFactor(ObsRoll));
        EXPECT_EQ(c.heaveScale, motion.getObservationScaleFactor(ObsHeave));
        // Heading has no sign flag, so its scale stays 1.0 in each row, even where NoHeading
        // disables it.
        EXPECT_EQ(1.0, motion.getObservationScaleFactor(ObsHeading));
        EXPECT_EQ(c.errors, motion.isHeaveErrorEnabled());
        // The result is dereferenced directly, so the error observation has to exist even when the
        // flag is not set; it is then disabled, not absent.
        EXPECT_EQ(c.errors, motion.findObservation(ObsPitchError)->isEnabled());
        EXPECT_EQ(0.0, motion.getHeaveDelay());
    }
}

TEST(DriverSystemCreationTest, PositioningFlags)
{
    namespace F = DriverSystemFlags;
    // Each row holds the flags, whether error observations are expected and whether the age of
    // corrections is. The two are independent, which the row with both flags confirms.
    const std::vector<std::tuple<quint64, bool, bool>> table = {
        { 0, false, false },
        { F::ErrorObservations, true, false },
        { F::DiffAge, false, true },
        { F::ErrorObservations | F::DiffAge, true, true },
        // Bits of other kinds leave positioning alone.
        { F::PitchPositive | F::NoAttitude, false, false },
    };
    for (const auto &[flags, errors, diffAge] : table) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 0;
        createSystemFromDefinition(vehicle, deviceId, nextSystemId,
            definition(SystemKindPosition, QStringLiteral("Pos"), flags), 0, QString());
        const auto &positioning = systemAt<SystemPositioning>(vehicle, 0);
        EXPECT_EQ(errors, positioning.isErrorObservationEnabled()) << flags;
        EXPECT_EQ(errors, positioning.findObservation(ObsPositionZError)->isEnabled()) << flags;
        EXPECT_EQ(diffAge, positioning.isDiffAgeEnabled()) << flags;
    }
}

TEST(DriverSystemCreationTest, AuxiliaryTakesTheListedObservations)
{
    // Slot ids, types and units differ from field to field, so swapped values are noticed. The
    // order matters as well, since the observations are compared with this list by index.
    const QList<DriverSystemDef::Observation> listed = {
        { QStringLiteral("Delayed Heave"), 102, ObsDelayedHeave, 100 },
        { QStringLiteral("Real-time Heave"), 103, ObsRealTimeHeave, 100 },
        { QStringLiteral("Delayed Heave Latency"), 104, ObsDelayedHeaveLatency, 400 },
    };
    // The explicit quint64 gives both entries the same type, which the braced list needs for its
    // element type to be deduced.
    for (quint64 flags : { quint64(0), DriverSystemFlags::DelayedHeaveNegative }) {
        Vehicle vehicle = surveyVehicle();
        int32_t nextSystemId = 6;
        createSystemFromDefinition(vehicle, deviceId, nextSystemId,
            definition(SystemKindAuxiliary, QStringLiteral("Delayed Heave"), flags,
                DriverSystemDef::NoChannels, {}, listed),
            0, QString());

        const auto &auxiliary = systemAt<SystemAuxiliary>(vehicle, 0);
        // The flag turns the sign of both the delayed and the real-time heave. The latency is not
        // a heave value, so its scale stays 1.0 with the flag set.
        const double heaveScale = flags ? -1.0 : 1.0;
        const std::vector<double> scales = { heaveScale, heaveScale, 1.0 };
        ASSERT_EQ(3, auxiliary.getObservations().size());
        for (int i = 0; i < 3; ++i) {
            const ObservationDef &observation = auxiliary.getObservations().at(i);
            SCOPED_TRACE(testing::Message() << "flags " << flags << " observation " << i);
            EXPECT_EQ(listed.at(i).name, observation.getName());
            EXPECT_EQ(listed.at(i).obsType, observation.getObsType());
            EXPECT_EQ(listed.at(i).unitCode, observation.getUnitCode());
            EXPECT_EQ(listed.at(i).slotId, observation.getSlotId());
            // The location sits on each observation here, which is why placedAt returns -1 for
            // this kind.
            EXPECT_EQ(referenceId, observation.getOffsetId());
            EXPECT_TRUE(observation.isEnabled());
            EXPECT_EQ(scales[size_t(i)], observation.getScaleFactor());
            // The counter starts at 6, so the system gets id 7. The expected ids 70001 to 70003
            // fit that id times 10000 plus the one-based position in the list.
            EXPECT_EQ(70000 + i + 1, observation.getId());
        }
    }
}

// Unlike the auxiliary system, which takes its observations from the list, a single beam has a set
// of its own, and the listed entries are matched to it by type. A match is enabled and takes over
// the slot id; the depth entry's unit code 101 is checked too.
TEST(DriverSystemCreationTest, SingleBeamEnablesOnlyTheListedObservations)
{
    Vehicle vehicle = surveyVehicle();
    int32_t nextSystemId = 0;
    createSystemFromDefinition(vehicle, deviceId, nextSystemId,
        definition(SystemKindSinglebeam, QStringLiteral("Single Beam"), 0,
            DriverSystemDef::NoChannels, {},
            { { QStringLiteral("Sbe1"), 3, ObsSbeDepth, 101 },
                { QStringLiteral("Draft"), 4, ObsSbeUsedDraft, 100 } }),
        0, QString());

    const auto &sbe = systemAt<SystemSbe>(vehicle, 0);
    EXPECT_EQ(lowestId, sbe.getOffsetId());
    for (const ObservationDef &observation : sbe.getObservations()) {
        const int32_t type = observation.getObsType();
        SCOPED_TRACE(testing::Message() << "type " << type);
        // Holds for disabled observations too, so the location is given to the whole set and not
        // just to the listed entries.
        EXPECT_EQ(lowestId, observation.getOffsetId());
        if (type == ObsSbeDepth) {
            EXPECT_TRUE(observation.isEnabled());
            EXPECT_EQ(3, observation.getSlotId());
            EXPECT_EQ(101, observation.getUnitCode());
        } else if (type == ObsSbeUsedDraft) {
            EXPECT_TRUE(observation.isEnabled());
            EXPECT_EQ(4, observation.getSlotId());
        } else {
            // An observation the driver did not list must stay off and keep slot id 0, so that it
            // is not tied to a slot of the driver.
            EXPECT_FALSE(observation.isEnabled());
            EXPECT_EQ(0, observation.getSlotId());
        }
    }
}

} // namespace
