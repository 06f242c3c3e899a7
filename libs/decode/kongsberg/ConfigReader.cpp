#include "decode/kongsberg/ConfigReader.h"

#include "decode/kongsberg/ConfigPlacement.h"

#include "data/ObservationTypes.h"
#include "decode/parsers/WholeNumber.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QStringList>

namespace Tvl::Decode::KongsbergEM {

using namespace SurveyConfig;

namespace {

template <typename System> void setObservationOffsets(System &system, int32_t offsetId)
{
    for (ObservationDef &observation : system.getObservations())
        observation.setOffsetId(offsetId);
}

struct HeadNumbers
{
    int tx = -1;
    int rx = -1;
};

// Transducer numbers of the S keys for each head; a head with tx -1 is absent.
std::pair<HeadNumbers, HeadNumbers> headNumbers(int configuration)
{
    switch (configuration) {
    case 0:
        return { { 1, 2 }, {} };
    case 1:
        return { { 1, 1 }, {} };
    case 2:
        return { { 1, 1 }, { 2, 2 } };
    case 3:
        return { { 1, 2 }, { 1, 3 } };
    case 4:
        return { { 0, 2 }, { 1, 3 } };
    case 5:
    case 6:
        return { { 1, 1 }, {} };
    default:
        return { { -1, -1 }, {} };
    }
}

} // namespace

ConfigReader::ConfigReader(const InstallationInfo &installation)
    : m_installation(installation)
{
    const QStringList pieces = installation.installationText.split(QLatin1Char(','));
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('='));
        if (parts.size() == 2)
            m_parameters[parts[0].trimmed()] = parts[1].trimmed();
    }
}

ConfigReader::~ConfigReader() = default;

bool ConfigReader::hasParameter(const QString &key) const
{
    return m_parameters.count(key) != 0;
}

double ConfigReader::parameterValue(const QString &key) const
{
    const auto found = m_parameters.find(key);
    if (found == m_parameters.end())
        return 0.0;
    bool ok = false;
    const double value = found->second.toDouble(&ok);
    return ok ? value : 0.0;
}

double ConfigReader::parameterValue(QChar prefix, const QString &suffix) const
{
    return parameterValue(QString(prefix) + suffix);
}

double ConfigReader::waterLineZ() const
{
    return parameterValue(QStringLiteral("WLZ"));
}

QString ConfigReader::vesselName() const
{
    const auto found = m_parameters.find(QStringLiteral("RFN"));
    const QString source = found != m_parameters.end() ? found->second : m_installation.fileName;
    const QStringList parts = source.split(QLatin1Char('_'));
    if (parts.size() < 4)
        return QStringLiteral("Kongsberg Vessel");
    const QString &fourth = parts[3];
    const int dot = fourth.indexOf(QLatin1Char('.'));
    return dot < 0 ? fourth : fourth.left(dot);
}

int ConfigReader::transducerConfiguration() const
{
    if (hasParameter(QStringLiteral("STC")))
        return truncatedToInt32(parameterValue(QStringLiteral("STC")));
    const bool secondHead = m_installation.secondSerialNumber != 0;
    switch (m_installation.model) {
    case 120:
    case 122:
    case 300:
    case 302:
    case 710:
    case 712:
    case 2000:
        return 0;
    case 2040:
        return secondHead ? 3 : 0;
    default:
        return secondHead ? 2 : 1;
    }
}

QString ConfigReader::emModelName(int model, int configuration)
{
    switch (model) {
    case 120:
        return QStringLiteral("EM120");
    case 122:
        return QStringLiteral("EM122");
    case 300:
        return QStringLiteral("EM300");
    case 302:
        return QStringLiteral("EM302");
    case 710:
        return QStringLiteral("EM710");
    case 712:
        return QStringLiteral("EM712");
    case 2040:
        if (configuration == 5)
            return QStringLiteral("EM2040 Portable");
        return configuration == 6 ? QStringLiteral("EM2040M") : QStringLiteral("EM2040");
    case 2045:
        return QStringLiteral("EM2040C");
    case 3000:
        return QStringLiteral("EM3000");
    case 3020:
        return QStringLiteral("EM3002");
    default:
        if (model >= 3002 && model <= 3007)
            return QStringLiteral("EM3000D");
        return QStringLiteral("???") + QString::number(model);
    }
}

int ConfigReader::modelCode(int model, int configuration)
{
    switch (model) {
    case 120:
        return 2001;
    case 122:
        return 2002;
    case 124:
        return 2020;
    case 300:
        return 2003;
    case 302:
        return 2004;
    case 710:
        return 2005;
    case 712:
        return 2006;
    case 2000:
        return 2007;
    case 3000:
        return 2008;
    case 3002:
        return 2009;
    case 3020:
        return configuration == 1 ? 2010 : 2011;
    case 2040:
        switch (configuration) {
        case 3:
            return 2013;
        case 4:
            return 2014;
        case 5:
            return 2017;
        case 6:
            return 2018;
        default:
            return 2012;
        }
    case 2045:
        return configuration == 1 ? 2015 : 2016;
    default:
        return 0;
    }
}

void ConfigReader::addPositioning(Vehicle &vehicle) const
{
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        const QString x = number + QLatin1Char('X');
        const QString y = number + QLatin1Char('Y');
        const QString z = number + QLatin1Char('Z');
        if (!hasParameter(QStringLiteral("P%1G").arg(n)) || !hasParameter(QLatin1Char('P') + x)
            || !hasParameter(QLatin1Char('P') + y) || !hasParameter(QLatin1Char('P') + z))
            continue;
        const int32_t offsetId = placeOffset(vehicle, QStringLiteral("Ant ") + number,
            parameterValue(QLatin1Char('P'), x), parameterValue(QLatin1Char('P'), y),
            parameterValue(QLatin1Char('P'), z));
        SystemPositioning positioning;
        positioning.setName(QStringLiteral("Pos ") + number);
        positioning.setId(nextSystemId(vehicle));
        positioning.setSlotId(positionSlotBase + n);
        setObservationOffsets(positioning, offsetId);
        vehicle.getSystems().append(positioning.clone());
    }
}

void ConfigReader::addMultibeam(Vehicle &vehicle) const
{
    const int configuration = transducerConfiguration();
    const int code = modelCode(m_installation.model, configuration);
    SystemMultibeam multibeam(manufacturer, code);
    multibeam.setName(emModelName(m_installation.model, configuration));
    multibeam.setId(nextSystemId(vehicle));
    const auto [first, second] = headNumbers(configuration);
    const HeadNumbers heads[] = { first, second };
    const int slotIds[] = { m_installation.serialNumber, m_installation.secondSerialNumber };
    const auto key = [this](int number, char letter) {
        return parameterValue(QLatin1Char('S'), QString::number(number) + QLatin1Char(letter));
    };
    for (int h = 0; h < multibeam.getTransducerCount() && h < 2; ++h) {
        TransducerSetup &head = multibeam.getTransducer(h);
        head.setSlotId(slotIds[h]);
        const HeadNumbers numbers = heads[h];
        HeadPlacement placement;
        placement.txName = head.getConfiguration() == CombinedTxRx
            ? QStringLiteral("Head") + QString::number(numbers.tx)
            : QStringLiteral("Mbe Tx") + QString::number(numbers.tx);
        const char letters[] = { 'X', 'Y', 'Z', 'P', 'R', 'H' };
        for (int i = 0; i < 6; ++i) {
            placement.tx[i] = key(numbers.tx, letters[i]);
            placement.rx[i] = key(numbers.rx, letters[i]);
        }
        placement.separateRx = numbers.rx != numbers.tx;
        placement.rxName = QStringLiteral("Mbe Rx") + QString::number(numbers.rx);
        placeHead(vehicle, head, placement, manufacturer, code);
    }
    vehicle.getSystems().append(multibeam.clone());
}

void ConfigReader::addMotion(Vehicle &vehicle) const
{
    if (!hasParameter(QStringLiteral("S1X")) || !hasParameter(QStringLiteral("S1Y"))
        || !hasParameter(QStringLiteral("S1Z")))
        return;
    for (int n = 1; n <= 2; ++n) {
        SystemMotion motion;
        motion.setName(QStringLiteral("Motion ") + QString::number(n));
        motion.setId(nextSystemId(vehicle));
        motion.setSlotId(motionSlotBase + n);
        motion.setObservationScaleFactor(ObsPitch, 1.0);
        motion.setObservationScaleFactor(ObsRoll, 1.0);
        motion.setObservationScaleFactor(ObsHeave, -1.0);
        const int32_t offsetId = placeOffset(vehicle, QStringLiteral("Motion") + QString::number(n),
            parameterValue(QStringLiteral("S1X")), parameterValue(QStringLiteral("S1Y")),
            parameterValue(QStringLiteral("S1Z")));
        setObservationOffsets(motion, offsetId);
        vehicle.getSystems().append(motion.clone());
    }
}

void ConfigReader::addGyro(Vehicle &vehicle) const
{
    SystemMotion gyro;
    gyro.setName(QStringLiteral("External Gyro"));
    gyro.setId(nextSystemId(vehicle));
    gyro.setSlotId(headingSlot);
    const int32_t origin = placeOffset(vehicle, QStringLiteral("COG"), 0.0, 0.0, 0.0);
    for (ObservationDef &observation : gyro.getObservations()) {
        observation.setEnabled(observation.getObsType() == ObsHeading);
        observation.setOffsetId(origin);
    }
    vehicle.getSystems().append(gyro.clone());
}

SurveyConfiguration_Ptr ConfigReader::buildConfiguration() const
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    Creator creator;
    Vehicle vehicle = creator.createVehicleSetup(vesselName(), 0, 0, 0, 0, 0);
    addPositioning(vehicle);
    addMultibeam(vehicle);
    addMotion(vehicle);
    addGyro(vehicle);

    addRecordedProfile(*configuration, m_installation, false);

    appendVehicle(*configuration, vehicle);
    return configuration;
}

} // namespace Tvl::Decode::KongsbergEM
