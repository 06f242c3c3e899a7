/*
 * Turns items of a survey configuration into lists of name and value texts for display. Each get
 * method clears m_fields, appends its rows through add in display order and returns the list by
 * value, so an earlier result is not changed by the next call. Items refer to each other by id,
 * and m_configuration is asked for the system or offset location behind an id; the methods differ
 * in whether a failed lookup gives a substitute text or no row. Because m_fields is shared, one
 * get method must not call another while it is building its own list.
 */
#include "surveyconfig/widgets/InfoFieldExtractor.h"

#include "surveyconfig/Device.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/settings/HeightSettings.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "util/ListText.h"
#include "util/TimeStamp.h"

namespace Tvl::SurveyConfigWidgets {

namespace {

// An item named Sonar with id 12 reads "Sonar (12)", which keeps items of the same name apart.
QString nameWithId(const SurveyConfig::ConfigBase &item)
{
    return item.getName() + QStringLiteral(" (") + QString::number(item.getId()) + QLatin1Char(')');
}

QString stateText(const SurveyConfig::ConfigBase &item)
{
    return item.isEnabled() ? QStringLiteral("Active") : QStringLiteral("NOT ACTIVE");
}

QString vehicleTypeText(SurveyConfig::eVehicleType type)
{
    switch (type) {
    case SurveyConfig::eVehicleType::Vessel:
        return QStringLiteral("Surface Vessel");
    case SurveyConfig::eVehicleType::Auv:
        return QStringLiteral("AUV");
    case SurveyConfig::eVehicleType::Rov:
        return QStringLiteral("ROV");
    case SurveyConfig::eVehicleType::Towfish:
        return QStringLiteral("Tow Fish");
    case SurveyConfig::eVehicleType::ToolArm:
        return QStringLiteral("Link Tool");
    case SurveyConfig::eVehicleType::DredgeTool:
        return QStringLiteral("Dredge Tool");
    default:
        return QStringLiteral("???");
    }
}

QString degrees(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral(" deg");
}

} // namespace

InfoFieldExtractor::InfoFieldExtractor(const SurveyConfig::SurveyConfiguration &configuration)
    : m_configuration(configuration)
{ }

// Rows keep the order of the calls, and a name may occur more than once, as the location rows of a
// system can.
void InfoFieldExtractor::add(const QString &name, const QString &value)
{
    m_fields.append(InfoField { name, value });
}

QVector<InfoField> InfoFieldExtractor::getVehicleInfo(const SurveyConfig::Vehicle &vehicle)
{
    m_fields.clear();
    add(tr("Name"), nameWithId(vehicle));
    add(tr("Type"), vehicleTypeText(vehicle.getType()));
    double width = 0.0;
    double length = 0.0;
    double height = 0.0;
    // When the shape cannot give its dimensions, all three are set back to zero, so the row shows
    // 0.00 m and does not depend on what the failed call left in the variables.
    if (!vehicle.getShape().getDimensions(width, length, height))
        width = length = height = 0.0;
    add(tr("Overall Dimensions"),
        QString::asprintf("Width: %.2f m, Length: %.2f m, Height: %.2f m", width, length, height));
    return m_fields;
}

QVector<InfoField> InfoFieldExtractor::getOffsetLocationInfo(const SurveyConfig::Vehicle &vehicle)
{
    m_fields.clear();
    // One row per offset, with the offset's own name as the field name. The vertical value is held
    // as down but shown as up, hence the minus sign: a down of 1.25 appears as -1.250. The plus
    // flag in the format prints the sign of positive values too.
    for (const SurveyConfig::OffsetLocation &offset : vehicle.getOffsets())
        add(offset.getName(),
            QString::asprintf("Starboard: %+7.3f m, Forward: %+7.3f m, Up: %+7.3f m",
                offset.getStarboard(), offset.getForward(), -offset.getDown()));
    return m_fields;
}

QString InfoFieldExtractor::sourceText(int id) const
{
    switch (id) {
    case -1:
        return QStringLiteral("Course Over Ground");
    case -2:
        return QStringLiteral("Parent Course Over Ground");
    case -3:
        return QStringLiteral("Parent Heading");
    case -4:
        return QStringLiteral("Zero Pitch/Roll/Heave");
    case -5:
        return QStringLiteral("Parent Pitch/Roll/Heave");
    case -6:
        return QStringLiteral("Vehicle Linking");
    default:
        return QStringLiteral("???");
    }
}

// Describes how position, heading, attitude and height of a vehicle are obtained. Each source
// field is first tried as a system id and, if no system is found, is explained in another way.
QVector<InfoField> InfoFieldExtractor::getComputationInfo(const SurveyConfig::ComputationSettings &settings)
{
    m_fields.clear();
    const int type = settings.positioning.PositionType;
    QString typeText;
    switch (type) {
    case 1:
        typeText = tr("Positioning System");
        break;
    case 2:
        typeText = tr("USBL");
        break;
    case 3:
        typeText = tr("Layback 3D");
        break;
    case 4:
        typeText = tr("Layback 2D");
        break;
    case 5:
        typeText = tr("Vehicle Linking");
        break;
    default:
        typeText = QStringLiteral("???");
    }
    add(tr("Computation Type"), typeText);

    // The lookup comes before the test of the type, so a system that is found is shown for every
    // computation type. The link locations appear only for type 5 without such a system, and the
    // remaining types get "<Unknown>".
    if (const SurveyConfig::SystemBase *system = m_configuration.getSystem(settings.positioning.PositionSystemID)) {
        add(tr("Position System:"), system->getName());
    } else if (type == 5) {
        const auto locationName = [this](int id) {
            const SurveyConfig::OffsetLocation *location = m_configuration.getOffsetLocation(id);
            return location != nullptr ? location->getName() : QStringLiteral("???");
        };
        add(tr("Link Offset Loc.:"), locationName(settings.vehicleLink.FromLocationID));
        add(tr("Link Parent Offset Loc.:"), locationName(settings.vehicleLink.ToLocationID));
    } else {
        add(tr("Position System:"), tr("<Unknown>"));
    }

    // The label depends on the outcome: "Heading System:" is followed by the name of a system,
    // "Heading:" by one of the fixed sources. The pitch, roll and heave rows below work the same
    // way.
    if (const SurveyConfig::SystemBase *heading = m_configuration.getSystem(settings.positioning.HeadingSystemID))
        add(tr("Heading System:"), heading->getName());
    else
        add(tr("Heading:"), sourceText(settings.positioning.HeadingSystemID));
    if (const SurveyConfig::SystemBase *attitude = m_configuration.getSystem(settings.positioning.PitchRollSystemID))
        add(tr("Pitch/Roll/Hve System:"), attitude->getName());
    else
        add(tr("Pitch/Roll/Hve:"), sourceText(settings.positioning.PitchRollSystemID));
    // The accuracy suffix only for a position from a positioning system.
    add(tr("Height Mode:"), SurveyConfig::HeightSettings::heightModeText(settings.height.HeightMode, type != 1));
    // The manual draft is listed only while no observation is set as the source of the draft,
    // which an id of 0 stands for.
    if (settings.height.DraftObsID == 0)
        add(tr("Manual Draft:"), QString::number(settings.height.ManualDraft, 'f', 3));
    return m_fields;
}

// Shows the device's own settings, plus the number of systems fed by it. That number is not part
// of the device: the configuration is searched for systems that carry the device's id.
QVector<InfoField> InfoFieldExtractor::getDeviceInfo(const SurveyConfig::Devices::Device &device)
{
    m_fields.clear();
    add(tr("Name"), nameWithId(device));
    add(tr("State"), stateText(device));
    add(tr("DLL"), device.getDllName());
    add(tr("I/O Port"), device.getPortProperties().toDisplayString());
    add(tr("Record All Data"), device.getDriverSettings().recordAllRawData ? tr("Yes") : tr("No"));
    // Method 1 is the arrival time; any other value is shown as decoded time.
    add(tr("Used Time"), device.getDriverSettings().timeTagMethod == 1 ? tr("Arrival Time") : tr("Decoded Time"));
    add(tr("Number of Systems"),
        QString::number(m_configuration.getSystemIdsByDevice(device.getId()).size()));
    return m_fields;
}

// Starts with the rows common to all systems and then adds those of the concrete class, found with
// dynamic_cast. A system that is not a multibeam, laser or motion system gets the common rows
// alone.
QVector<InfoField> InfoFieldExtractor::getSystemInfo(const SurveyConfig::SystemBase &system)
{
    m_fields.clear();
    add(tr("Name"), nameWithId(system));
    add(tr("State"), stateText(system));
    add(tr("Type"), SurveyConfig::systemKindToString(system.getKind()));
    add(tr("Latency"), QString::number(system.getLatencyMs(), 'g', 6) + QStringLiteral(" msec"));
    // A system can have several observation offsets, and each one found adds its own row. An id
    // without a location is skipped without a row, unlike the link locations of
    // getComputationInfo.
    for (const int32_t id : system.getObservationOffsetIds())
        if (const SurveyConfig::OffsetLocation *location = m_configuration.getOffsetLocation(id))
            add(tr("Location: "), location->toDisplayString(2));

    // Shared by the multibeam and laser branches, because both keep their mounting angles in a
    // TransducerSetup. It appends three rows at the point where it is called.
    const auto angles = [this](const SurveyConfig::TransducerSetup &head) {
        const SurveyConfig::sMountingAngles mounting = head.getMountingAngles();
        add(tr("Roll Offset"), degrees(mounting.roll));
        add(tr("Pitch Offset"), degrees(mounting.pitch));
        add(tr("Heading Offset"), degrees(mounting.heading));
    };
    if (const auto *multibeam = dynamic_cast<const SurveyConfig::SystemMultibeam *>(&system)) {
        add(tr("Manufacturer"), SurveyConfig::multibeamManufacturerToString(multibeam->getManufacturer()));
        add(tr("Model"), SurveyConfig::multibeamModelToString(multibeam->getModel()));
        // Only the first transducer is described, also when the system has more. The count is
        // checked first because a multibeam without transducers has no element 0 to read.
        if (multibeam->getTransducerCount() > 0)
            angles(multibeam->getTransducer(0));
    } else if (const auto *laser = dynamic_cast<const SurveyConfig::SystemLaser *>(&system)) {
        angles(laser->getHead());
    } else if (const auto *motion = dynamic_cast<const SurveyConfig::SystemMotion *>(&system)) {
        // Any factor but exactly 1 counts as the opposite sign.
        const auto positive = [motion](int32_t type) {
            return motion->getObservationScaleFactor(type) == 1.0;
        };
        add(tr("Roll Sign"),
            positive(SurveyConfig::ObsRoll) ? tr("Positive Heeling To Starboard") : tr("Positive Heeling To Port"));
        add(tr("Pitch Sign"), positive(SurveyConfig::ObsPitch) ? tr("Positive Bow Up") : tr("Positive Bow Down"));
        add(tr("Heave Sign"), positive(SurveyConfig::ObsHeave) ? tr("Positive Heave Up") : tr("Positive Heave Down"));
        add(tr("Roll C-O"), degrees(motion->getObservationCMinusO(SurveyConfig::ObsRoll)));
        add(tr("Pitch C-O"), degrees(motion->getObservationCMinusO(SurveyConfig::ObsPitch)));
        add(tr("Heading C-O"), degrees(motion->getObservationCMinusO(SurveyConfig::ObsHeading)));
        add(tr("Misalignment"), degrees(motion->getMisAlignment()));
    }
    return m_fields;
}

// Lists the processing settings of an echo sounder. Some rows are always there with a yes or no,
// while others appear only when their setting is on, so callers cannot rely on a fixed number or
// position of rows.
QVector<InfoField> InfoFieldExtractor::getEchoSounderInfo(const SurveyConfig::EsProcessingSettings &settings)
{
    m_fields.clear();
    add(tr("Svp Used"), settings.SvpUsage == 1 ? tr("Yes") : tr("No"));
    if (settings.BeamAngleCorrection != 0)
        add(tr("Beam Angle Correction"), tr("Used"));
    // The percentage doubles as the switch: 0 reads "No" and 25 reads "Yes 25%".
    add(tr("Ping Skipping"),
        settings.PingSkipPercentage != 0
            ? tr("Yes") + QLatin1Char(' ') + QString::number(settings.PingSkipPercentage) + QLatin1Char('%')
            : tr("No"));
    // Pairs each label with a pointer to its gate, so the gates are not copied and one loop can
    // handle them all. The pointers refer into settings and are used only within this call. A new
    // gate needs just one more line here.
    const std::pair<QString, const SurveyConfig::BlockingGate *> gates[] = {
        { tr("Block Depth"), &settings.depthGate },
        { tr("Abs. Height"), &settings.absHeightGate },
        { tr("Slant Range"), &settings.rangeGate },
        { tr("Across Track"), &settings.horRangeGate },
        { tr("Sector"), &settings.sectorGate },
        { tr("Intensity"), &settings.intensityGate },
        { tr("Quality"), &settings.qualityGate },
        { tr("TxFrequency"), &settings.txFrequencyGate },
    };
    // A gate that is switched off gives no row, so its limits are not mistaken for active ones.
    // Limits of -5 and 20 appear as -5.000 and +20.000, padded to nine characters.
    for (const auto &gate : gates)
        if (gate.second->enabled)
            add(gate.first, QString::asprintf("%+9.3f to %+9.3f", gate.second->min, gate.second->max));
    // The switch decides whether the row appears, not the content of the set; beams that are
    // stored while the switch is off are not listed. The excluded classes follow the same rule.
    if (settings.UseExcludedBeams)
        add(tr("Excluded Beams"), Util::intSetToRangeText(settings.ExcludedBeams));
    if (settings.UseExcludedClasses)
        add(tr("Excluded Classes"), Util::intSetToRangeText(settings.ExcludedClasses));
    add(tr("Reject when flagged as invalid by E/S"),
        settings.BlockRawInvalid ? QStringLiteral("Yes") : QStringLiteral("No"));
    add(tr("Reject when positon status is invalid"),
        settings.BlockPosInvalid ? QStringLiteral("Yes") : QStringLiteral("No"));
    return m_fields;
}

// Shows the head data of a sound velocity profile, followed by one row for each depth entry.
QVector<InfoField> InfoFieldExtractor::getSvpProfileInfo(const SurveyConfig::SvpProfile &profile)
{
    m_fields.clear();
    add(tr("Name"), profile.getName() + QStringLiteral(" [ID: ") + QString::number(profile.getId()) + QLatin1Char(']'));
    Util::TimeStamp time;
    time.set(profile.getTime());
    add(tr("Date/Time"), time.toText(0));
    // The order of the coordinates differs between the two forms: latitude is Y and comes first,
    // while easting is X and comes first. Nine decimals of a degree of latitude are about 0.1 mm
    // on the ground, so the text loses nothing of practical use.
    add(tr("Position"),
        profile.isPosWgs84() ? QString::asprintf("Lat: %.9f, Lon:%.9f", profile.getY(), profile.getX())
                             : QString::asprintf("Easting: %.2f, Northing:%.2f", profile.getX(), profile.getY()));
    add(tr("Number Of Entries"), QString::number(profile.entryCount()));
    const std::vector<SurveyConfig::SvpEntry> &entries = profile.getEntries();
    // Entries are numbered from 0 in stored order, without sorting by depth. A depth of 10 with a
    // velocity of 1500 reads "Depth:10.00m", a tab, then "SV:1500.00m/s"; the tab separates the
    // two values within the single text. A profile without entries ends after the count.
    for (size_t i = 0; i < entries.size(); ++i)
        add(tr("Entry ") + QString::number(i),
            tr("Depth:") + QString::number(entries[i].depth, 'f', 2) + tr("m") + QLatin1Char('\t') + tr("SV:")
                + QString::number(entries[i].velocity, 'f', 2) + tr("m/s"));
    return m_fields;
}

} // namespace Tvl::SurveyConfigWidgets
