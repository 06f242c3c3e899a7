#include "decode/kongsberg/KmAllConfigReader.h"

#include "data/ObservationTypes.h"
#include "decode/kongsberg/ConfigPlacement.h"
#include "decode/kongsberg/ConfigReader.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

namespace Tvl::Decode::KongsbergEM {

using namespace SurveyConfig;

namespace {

Q_LOGGING_CATEGORY(lcKmAllConfig, "tvl.decode.kmall.config")

// The pieces left once every block from a piece naming it through its "-END" is removed.
QStringList withoutBlocks(QStringList pieces)
{
    for (int end = pieces.size() - 1; end >= 0; --end) {
        const int marker = pieces[end].indexOf(QStringLiteral("-END"));
        if (marker < 0)
            continue;
        const QString name = pieces[end].left(marker);
        int start = end - 1;
        while (start >= 0 && !pieces[start].contains(name))
            --start;
        if (start < 0 || name.isEmpty())
            continue;
        pieces.erase(pieces.begin() + start, pieces.begin() + end + 1);
        end = start;
    }
    return pieces;
}

bool entryOf(const QString &piece, InstallationEntry &entry)
{
    const int colon = piece.indexOf(QLatin1Char(':'));
    const int equals = piece.indexOf(QLatin1Char('='));
    if (colon < 0 && equals < 0) {
        entry.kind = InstallationEntry::Word;
        entry.name = piece;
        entry.values = { { piece, piece } };
        return true;
    }
    if (equals >= 0 && (colon < 0 || equals < colon)) {
        const int at = piece.indexOf(QLatin1Char('='));
        entry.kind = InstallationEntry::KeyValue;
        entry.name = piece.left(at);
        entry.values = { { entry.name, piece.mid(at + 1).section(QLatin1Char('='), 0, 0) } };
        return true;
    }
    if (equals < 0) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        entry.kind = InstallationEntry::KeyValue;
        entry.name = parts[0];
        entry.values = { { parts[0], parts[1] } };
        return true;
    }
    static const QRegularExpression separators(QStringLiteral("[:;]"));
    const QStringList parts = piece.split(separators);
    if (parts.size() < 2)
        return false;
    entry.kind = InstallationEntry::Group;
    entry.name = parts[0];
    entry.values.clear();
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList pair = parts[i].split(QLatin1Char('='));
        if (pair.size() == 2)
            entry.values[pair[0]] = pair[1];
    }
    return true;
}

} // namespace

bool InstallationEntry::isSet() const
{
    if (values.size() != 1)
        return true;
    const auto &[key, text] = *values.begin();
    return !(key == QLatin1String("U") && text == QLatin1String("NOT_SET"));
}

KmAllConfigReader::KmAllConfigReader(const InstallationInfo &installation)
    : m_installation(installation)
{
    qCDebug(lcKmAllConfig) << installation.installationText;
    QString text = installation.installationText;
    text.replace(QStringLiteral(",;"), QStringLiteral(";"));
    QStringList pieces = text.split(QLatin1Char(','));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    for (const QString &piece : withoutBlocks(pieces)) {
        if (piece.isEmpty())
            continue;
        InstallationEntry entry;
        if (entryOf(piece, entry))
            m_entries[entry.name] = entry;
    }
}

KmAllConfigReader::~KmAllConfigReader() = default;

bool KmAllConfigReader::hasEntry(const QString &name) const
{
    return m_entries.count(name) != 0;
}

double KmAllConfigReader::value(const QString &name, const QString &key) const
{
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return 0.0;
    const auto found = entry->second.values.find(key);
    if (found == entry->second.values.end())
        return 0.0;
    bool ok = false;
    const double number = found->second.toDouble(&ok);
    return ok ? number : 0.0;
}

QString KmAllConfigReader::text(const QString &name) const
{
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return QString();
    const auto found = entry->second.values.find(name);
    return found == entry->second.values.end() ? QString() : found->second;
}

double KmAllConfigReader::waterLineZ() const
{
    return value(QStringLiteral("EMXI"), QStringLiteral("SWLZ"));
}

QString KmAllConfigReader::vesselName() const
{
    const QStringList parts = m_installation.fileName.split(QLatin1Char('-'));
    if (parts.size() < 4)
        return QStringLiteral("Kongsberg Vessel");
    const QString &last = parts.last();
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? last : last.left(dot);
}

void KmAllConfigReader::addPositioning(Vehicle &vehicle) const
{
    for (int n = 1; n <= 3; ++n) {
        const QString name = QStringLiteral("POSI_") + QString::number(n);
        const auto entry = m_entries.find(name);
        if (entry == m_entries.end() || !entry->second.isSet())
            continue;
        const int32_t offsetId = placeOffset(vehicle, name, value(name, QStringLiteral("X")),
            value(name, QStringLiteral("Y")), value(name, QStringLiteral("Z")));
        SystemPositioning positioning;
        positioning.setName(QStringLiteral("Pos ") + QString::number(n));
        positioning.setId(nextSystemId(vehicle));
        positioning.setSlotId(ConfigReader::positionSlotBase + n);
        positioning.setLatency(value(name, QStringLiteral("D")));
        for (ObservationDef &observation : positioning.getObservations())
            observation.setOffsetId(offsetId);
        vehicle.getSystems().append(positioning.clone());
    }
}

void KmAllConfigReader::addMotion(Vehicle &vehicle) const
{
    for (int n = 1; n <= 2; ++n) {
        const QString name = QStringLiteral("ATTI_") + QString::number(n);
        const auto entry = m_entries.find(name);
        if (entry == m_entries.end() || !entry->second.isSet())
            continue;
        const int32_t offsetId = placeOffset(vehicle, name, value(name, QStringLiteral("X")),
            value(name, QStringLiteral("Y")), value(name, QStringLiteral("Z")));
        SystemMotion motion;
        motion.setName(QStringLiteral("Motion ") + QString::number(n));
        motion.setId(nextSystemId(vehicle));
        motion.setSlotId(ConfigReader::motionSlotBase + n);
        motion.setObservationScaleFactor(ObsPitch, 1.0);
        motion.setObservationScaleFactor(ObsRoll, 1.0);
        motion.setObservationScaleFactor(ObsHeave, -1.0);
        for (ObservationDef &observation : motion.getObservations())
            observation.setOffsetId(offsetId);
        motion.setLatency(value(name, QStringLiteral("D")));
        motion.setObservationCMinusO(ObsHeading, value(name, QStringLiteral("H")));
        motion.setObservationCMinusO(ObsPitch, value(name, QStringLiteral("P")));
        motion.setObservationCMinusO(ObsRoll, value(name, QStringLiteral("R")));
        vehicle.getSystems().append(motion.clone());
    }
}

void KmAllConfigReader::addMultibeam(Vehicle &vehicle) const
{
    QString model = text(QStringLiteral("EMXV"));
    model.remove(QLatin1Char(' '));
    int32_t manufacturer = ConfigReader::manufacturer;
    int32_t code = 0;
    QString heads[2][2];
    const auto hd = [&](bool two) {
        heads[0][0] = heads[0][1] = QStringLiteral("TRAI_HD1");
        heads[1][0] = heads[1][1] = QStringLiteral("TRAI_HD2");
        return two ? 2016 : 2015;
    };
    const auto txRx = [&]() {
        heads[0][0] = QStringLiteral("TRAI_TX1");
        heads[0][1] = QStringLiteral("TRAI_RX1");
    };
    const bool secondHd = hasEntry(QStringLiteral("TRAI_HD2"));
    switch (m_installation.model) {
    case 124:
        code = 2020;
        txRx();
        break;
    case 712:
        code = 2006;
        txRx();
        break;
    case 2045:
        code = hd(secondHd);
        break;
    case 2040:
        if (model == QLatin1String("EM2040P") || model == QLatin1String("EM2040M")) {
            code = model.endsWith(QLatin1Char('P')) ? 2017 : 2018;
            heads[0][0] = heads[0][1] = QStringLiteral("TRAI_HD1");
        } else if (model == QLatin1String("EM2040")) {
            txRx();
            const bool tx2 = hasEntry(QStringLiteral("TRAI_TX2"));
            const bool rx1 = hasEntry(QStringLiteral("TRAI_RX1"));
            const bool rx2 = hasEntry(QStringLiteral("TRAI_RX2"));
            const bool tx1 = hasEntry(QStringLiteral("TRAI_TX1"));
            if (tx1 && tx2 && rx1 && rx2) {
                code = 2014;
                heads[1][0] = QStringLiteral("TRAI_TX2");
                heads[1][1] = QStringLiteral("TRAI_RX2");
            } else if (tx1 && rx1 && rx2) {
                code = 2013;
                heads[1][0] = QStringLiteral("TRAI_TX1");
                heads[1][1] = QStringLiteral("TRAI_RX2");
            } else {
                code = 2012;
            }
        } else if (model == QLatin1String("EM2040C")) {
            code = hd(secondHd);
        }
        break;
    default:
        manufacturer = 1000;
        code = 1001;
        break;
    }

    SystemMultibeam multibeam(manufacturer, code);
    multibeam.setName(model);
    multibeam.setId(nextSystemId(vehicle));
    const int slotIds[] = { m_installation.serialNumber, m_installation.secondSerialNumber };
    const char letters[] = { 'X', 'Y', 'Z', 'P', 'R', 'H' };
    for (int h = 0; h < multibeam.getTransducerCount() && h < 2; ++h) {
        TransducerSetup &head = multibeam.getTransducer(h);
        head.setSlotId(slotIds[h]);
        const QString &tx = heads[h][0];
        const QString &rx = heads[h][1];
        HeadPlacement placement;
        placement.txName = head.getConfiguration() == CombinedTxRx
            ? QStringLiteral("Head") + QString::number(h + 1)
            : QStringLiteral("Mbe ") + tx;
        for (int i = 0; i < 6; ++i) {
            placement.tx[i] = value(tx, QString(QLatin1Char(letters[i])));
            placement.rx[i] = value(rx, QString(QLatin1Char(letters[i])));
        }
        placement.separateRx = rx != tx;
        placement.rxName = QStringLiteral("Mbe ") + rx;
        placeHead(vehicle, head, placement, ConfigReader::manufacturer, code);
    }
    vehicle.getSystems().append(multibeam.clone());
}

SurveyConfiguration_Ptr KmAllConfigReader::buildConfiguration() const
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    Creator creator;
    Vehicle vehicle = creator.createVehicleSetup(vesselName(), 0, 0, 0, 0, 0);
    addPositioning(vehicle);
    addMultibeam(vehicle);
    addMotion(vehicle);
    addRecordedProfile(*configuration, m_installation, true);
    appendVehicle(*configuration, vehicle);
    return configuration;
}

} // namespace Tvl::Decode::KongsbergEM
