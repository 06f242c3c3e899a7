#include "decode/pds/ConfigReader.h"

#include "math/ScalarMath.h"
#include "platform/pds/IPdsKit.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QStringList>

namespace Tvl::Decode::PDS {

using namespace SurveyConfig;

namespace {

constexpr quint16 kindPosition = 1;
constexpr quint16 kindHeading = 3;
constexpr quint16 kindVru = 5;
constexpr quint16 kindMultibeam = 9;
constexpr quint16 kindAttitude = 13;
constexpr quint16 kindLaser = 84;
constexpr int svpIniKind = 20;
constexpr int iniFirstRecord = 2;
constexpr int iniNextRecord = 7;

// The kit's (x, y, z) as forward, starboard, down.
struct Location
{
    double forward = 0.0;
    double starboard = 0.0;
    double down = 0.0;

    static Location fromKit(double x, double y, double z) { return { y, x, -z }; }
    bool operator==(const Location &other) const
    {
        return forward == other.forward && starboard == other.starboard && down == other.down;
    }
};

int32_t offsetAt(Vehicle &vehicle, const Location &at, const QString &name)
{
    return findOrAddOffsetLocation(
        vehicle.getOffsets(), at.forward, at.starboard, at.down, name, vehicle.getId())
        ->getId();
}

int32_t nextSystemId(const Vehicle &vehicle)
{
    return vehicle.getSystems().getMaxSystemIdInList() + 1;
}

// Pitch, roll and heading added for a laser's orientation base; other bases add nothing.
void orientationBase(int base, double &pitch, double &roll, double &heading)
{
    struct Adjustment
    {
        int base;
        double pitch;
        double roll;
        double heading;
    };
    static const Adjustment table[] = { { 1, 90, 0, 0 }, { 2, 0, 0, 270 }, { 3, 90, 0, 270 },
        { 4, 0, 0, 90 }, { 5, 90, 0, 90 }, { 6, 0, 0, 180 }, { 7, 90, 0, 180 }, { 10, 0, 180, 0 },
        { 11, 90, 180, 0 }, { 12, 0, 180, 270 }, { 13, 90, 180, 270 }, { 14, 0, 180, 90 },
        { 15, 90, 180, 90 }, { 16, 0, 180, 180 }, { 17, 90, 180, 180 } };
    for (const Adjustment &a : table) {
        if (a.base == base) {
            pitch += a.pitch;
            roll += a.roll;
            heading += a.heading;
            return;
        }
    }
}

} // namespace

struct ConfigReader::Attributes
{
    double latency = 0.0;
    double headingCorrection = 0.0;
    int orientationBase = 0;
    bool hasArrayOffset = false;
    double arrayOffset[3] = {};
};

ConfigReader::ConfigReader(Platform::IPdsKit &kit, quint64 fileHandle,
    const std::vector<DataSource> &sources, const QString &vehicleName)
    : m_kit(kit)
    , m_file(fileHandle)
    , m_sources(sources)
    , m_vehicleName(vehicleName)
{ }

ConfigReader::~ConfigReader() = default;

ConfigReader::Attributes ConfigReader::attributesOf(const DataSource &source) const
{
    Attributes attributes;
    const auto fields = [this, &source](const char *name) {
        QString text;
        if (!m_kit.getDeviceAttr(source.dataHandle, QLatin1String(name), text))
            return QStringList();
        return text.split(QLatin1Char(','));
    };
    const QStringList delay = fields("TimeDelay");
    if (delay.size() == 2)
        attributes.latency = delay[1].trimmed().toDouble();
    const QStringList heading = fields("HdgCor");
    if (source.dataKind == kindHeading && heading.size() == 2)
        attributes.headingCorrection = heading[1].trimmed().toDouble();
    const QStringList base = fields("LaserOrientationBase");
    if (base.size() == 2)
        attributes.orientationBase = base[1].trimmed().toInt();
    const QStringList array = fields("TxArrayOffset");
    if (array.size() >= 13) {
        attributes.hasArrayOffset = true;
        for (int i = 0; i < 3; ++i)
            attributes.arrayOffset[i] = array[10 + i].trimmed().toDouble();
    }
    return attributes;
}

void ConfigReader::read(std::shared_ptr<SurveyConfiguration> &configuration, bool prepareIt)
{
    configuration = std::make_shared<SurveyConfiguration>();
    Creator creator;
    Vehicle vehicle = creator.createVehicleSetup(m_vehicleName, 0, 0, 0, MbeManufacturerGeneric, 0);
    for (const DataSource &source : m_sources)
        if (source.dataKind == kindPosition)
            addPositioning(vehicle, source);
    for (const DataSource &source : m_sources)
        if (source.dataKind == kindHeading || source.dataKind == kindVru
            || source.dataKind == kindAttitude)
            addMotion(vehicle, source);
    addMultibeams(vehicle);
    for (const DataSource &source : m_sources)
        if (source.dataKind == kindLaser)
            addLaser(vehicle, source);
    configuration->vehicles.append(vehicle);
    addSoundVelocity(*configuration);
    if (prepareIt)
        prepare(*configuration);
}

void ConfigReader::prepare(SurveyConfiguration &configuration)
{
    configuration.prepareAfterLoad();
    if (!configuration.vehicles.isEmpty())
        configuration.vehicles.first().removeUnusedOffsets();
}

void ConfigReader::addPositioning(Vehicle &vehicle, const DataSource &source) const
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!m_kit.getDeviceOffsets(source.dataHandle, x, y, z))
        return;
    SystemPositioning positioning;
    positioning.setName(source.name);
    positioning.setId(nextSystemId(vehicle));
    positioning.setSlotId(source.slotId());
    positioning.setLatency(attributesOf(source).latency);
    positioning.setErrorObservationsEnabled(true);
    positioning.setOffsetId(offsetAt(vehicle, Location::fromKit(x, y, z), source.name));
    vehicle.getSystems().append(positioning.clone());
}

void ConfigReader::addMotion(Vehicle &vehicle, const DataSource &source) const
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!m_kit.getDeviceOffsets(source.dataHandle, x, y, z))
        x = y = z = 0.0;
    const Attributes attributes = attributesOf(source);
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    bool corrected = true;
    if (source.dataKind == kindHeading)
        c1 = attributes.headingCorrection;
    else
        corrected = m_kit.getDeviceCorrections(source.dataHandle, c1, c2, c3);

    SystemMotion motion;
    motion.setName(source.name);
    motion.setId(nextSystemId(vehicle));
    motion.setSlotId(source.slotId());
    const bool headingOnly = source.dataKind == kindHeading;
    const bool all = source.dataKind == kindAttitude;
    motion.setObservationsEnabled(!headingOnly, !headingOnly, headingOnly || all, !headingOnly);
    motion.setSignConventions(false, true, true);
    motion.setLatency(attributes.latency);
    if (corrected) {
        if (source.dataKind != kindVru)
            motion.setHeadingCMinusO(c1);
        motion.setPitchCMinusO(c3);
        motion.setRollCMinusO(c2);
        if (source.dataKind != kindHeading)
            motion.setMisAlignment(c1);
    }
    motion.setOffsetId(offsetAt(vehicle, Location::fromKit(x, y, z), source.name));
    vehicle.getSystems().append(motion.clone());
}

void ConfigReader::addMultibeams(Vehicle &vehicle) const
{
    std::vector<SystemMultibeam> kept;
    for (const DataSource &source : m_sources) {
        if (source.dataKind != kindMultibeam)
            continue;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (!m_kit.getDeviceOffsets(source.dataHandle, x, y, z))
            continue;
        const Attributes attributes = attributesOf(source);
        const double *f = attributes.arrayOffset;
        const Location receiver = Location::fromKit(x, y - f[1], z);
        const Location transmitter = Location::fromKit(x + f[0], y, z + f[2]);
        const int32_t model
            = transmitter == receiver ? MbeModelGenericCombined : MbeModelSeparateAligned;
        SystemMultibeam multibeam(MbeManufacturerGeneric, model);
        multibeam.setSlotId(source.slotId());
        multibeam.setId(nextSystemId(vehicle));
        multibeam.setName(source.name);
        multibeam.setLatency(attributes.latency);
        double c1 = 0.0;
        double c2 = 0.0;
        double c3 = 0.0;
        if (!m_kit.getDeviceCorrections(source.dataHandle, c1, c2, c3)
            || multibeam.getTransducerCount() == 0)
            continue;
        const QString number = QString::number(source.deviceNumber);
        TransducerSetup &head = multibeam.getTransducer(0);
        head.setSlotId(source.slotId());
        head.setTxOffsetId(offsetAt(vehicle, transmitter, QStringLiteral("Mbe-%1Tx").arg(number)));
        head.setRxOffsetId(offsetAt(vehicle, receiver, QStringLiteral("Mbe-%1Rx").arg(number)));
        sMountingAngles mounting;
        mounting.pitch = -c3;
        mounting.roll = c2;
        mounting.heading = c1;
        head.setTxMounting(mounting);
        head.setRxMounting(mounting);
        head.setName(QStringLiteral("TxRX"));
        kept.push_back(multibeam);
    }
    if (kept.size() == 2) {
        const SystemMultibeam &first = kept[0];
        const int32_t model = first.getModel() == MbeModelGenericCombined
            ? MbeModelGenericCombinedDual
            : MbeModelSeparateDualAligned;
        SystemMultibeam dual(MbeManufacturerGeneric, model);
        dual.setId(first.getId());
        dual.setName(first.getName());
        dual.setLatency(first.getLatency());
        if (dual.getTransducerCount() >= 2) {
            const int32_t configuration = dual.getTransducer(0).getConfiguration();
            for (int h = 0; h < 2; ++h) {
                dual.getTransducer(h) = kept[size_t(h)].getTransducer(0);
                dual.getTransducer(h).setConfiguration(configuration);
            }
        }
        // The heads keep their devices' slots: a system's slot is its first head's here, and
        // the items of both devices are routed by them.
        vehicle.getSystems().append(dual.clone());
        return;
    }
    for (SystemMultibeam &multibeam : kept) {
        multibeam.setId(nextSystemId(vehicle));
        vehicle.getSystems().append(multibeam.clone());
    }
}

void ConfigReader::addLaser(Vehicle &vehicle, const DataSource &source) const
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!m_kit.getDeviceOffsets(source.dataHandle, x, y, z))
        return;
    const Attributes attributes = attributesOf(source);
    const double *f = attributes.arrayOffset;
    const Location transmitter = Location::fromKit(x + f[0], y, z + f[2]);
    SystemLaser laser;
    laser.setSlotId(source.slotId());
    laser.setId(nextSystemId(vehicle));
    laser.setName(source.name);
    laser.setLatency(attributes.latency);
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    if (!m_kit.getDeviceCorrections(source.dataHandle, c1, c2, c3))
        return;
    double pitch = -c3;
    double roll = c2;
    double heading = c1;
    orientationBase(attributes.orientationBase, pitch, roll, heading);
    laser.setOffsetId(offsetAt(
        vehicle, transmitter, QStringLiteral("Laser-") + QString::number(source.deviceNumber)));
    laser.setMountingPitch(Math::normalizeAngle180(pitch));
    laser.setMountingRoll(Math::normalizeAngle180(roll));
    laser.setMountingHeading(Math::normalizeAngle180(heading));
    laser.renumberObservations();
    vehicle.getSystems().append(laser.clone());
}

void ConfigReader::addSoundVelocity(SurveyConfiguration &configuration) const
{
    const quint64 ini = m_kit.openIni(m_file, svpIniKind);
    if (ini == 0)
        return;
    SvpProfile profile;
    bool loaded = m_kit.getIni(ini, iniFirstRecord);
    while (loaded && profile.entryCount() == 0) {
        const int sections = m_kit.getIniSectionCount(ini);
        for (int section = 0; section < sections; ++section) {
            if (m_kit.getIniSectionName(ini, section) != QLatin1String("POINTS"))
                continue;
            const int keys = m_kit.getIniKeyCount(ini, section);
            for (int i = 1; i <= keys; ++i) {
                QString value;
                if (!m_kit.getIniKeyValue(ini, section, QStringLiteral("Point(%1)").arg(i), value))
                    continue;
                const QStringList fields = value.split(QLatin1Char(','));
                if (fields.size() < 5)
                    continue;
                profile.addEntry(SvpEntry(-fields[2].trimmed().toDouble(),
                    fields[3].trimmed().toDouble(), fields[4].trimmed().toDouble()));
            }
        }
        if (profile.entryCount() == 0)
            loaded = m_kit.getIni(ini, iniNextRecord);
    }
    m_kit.closeIni(ini);
    if (profile.entryCount() > 0)
        configuration.svpProfiles.addProfile(profile, true);
}

} // namespace Tvl::Decode::PDS
