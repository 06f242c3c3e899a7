#include "decode/formats/Formatter.h"

#include "decode/formats/ItemKinds.h"
#include "decode/formats/NumberFormat.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4UnitCollection.h"
#include "util/CoordinateText.h"
#include "util/UnitCodes.h"

#include <QDateTime>
#include <QLocale>

namespace Tvl::OrvixShared::ItFmt {

namespace {

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.type() == QVariant::Time)
        return QDateTime(QDate(2000, 1, 1), value.toTime(), Qt::UTC);
    return value.toDateTime();
}

bool registerSetupType()
{
    qRegisterMetaType<Setup>("Tvl::OrvixShared::ItFmt::Setup");
    qRegisterMetaType<Math::CRSDef>("Tvl::Math::CRSDef");
    return true;
}

} // namespace

Formatter::Formatter(QObject *parent)
    : QObject(parent)
{
    static const bool registered = registerSetupType();
    Q_UNUSED(registered)
}

void Formatter::applySetup(const Setup &setup)
{
    const bool changed = setup != m_setup;
    m_setup = setup;
    if (changed)
        emit formatChanged();
}

LinearUnit crsLinearUnit(const Math::CRSDef &crs)
{
    LinearUnit unit;
    unit.size = GDALWrapper::proj4LinearUnits(GDALWrapper::crsProj4Text(crs));
    const GDALWrapper::Proj4UnitCollection units;
    const int index = units.indexOfNearest(unit.size);
    if (index >= 0) {
        unit.name = units.at(static_cast<size_t>(index)).name;
        unit.abbreviation = units.at(static_cast<size_t>(index)).proj4Id;
    }
    return unit;
}

void Formatter::applyCRS(const Math::CRSDef &crs)
{
    m_crs = crs;
    const LinearUnit unit = crsLinearUnit(crs);
    const bool changed = !(unit.size == m_crsFactor);
    m_crsFactor = unit.size;
    m_crsUnitSuffix = QLatin1Char(' ') + unit.abbreviation;
    m_crsUnitName = unit.name;
    if (changed)
        emit formatChanged();
}

Setup Formatter::setup() const
{
    return m_setup;
}

QString Formatter::toText(const Data::ItemValue &value) const
{
    return formatValue(value, 0);
}

QString Formatter::toText(const Data::ItemValue &value, int32_t unit) const
{
    return formatValue(value, unit);
}

QString Formatter::formatValue(const Data::ItemValue &value, int32_t unit) const
{
    const int32_t kind = quantityKindOfItem(value.itemType, value.unitCode);
    QString text;
    switch (valueTypeOfItem(value.itemType)) {
    case 2:
        text = QString::number(value.value.toLongLong());
        break;
    case 6:
        text = formatNumber(value, kind, unit);
        break;
    case 10:
        text = value.valueText(-1);
        break;
    case 14: {
        const QDateTime dateTime = dateTimeOf(value.value);
        text = m_setup.DateFormat.isEmpty()
            ? QLocale::system().toString(dateTime, QLocale::ShortFormat)
            : dateTime.toString(m_setup.DateFormat);
        break;
    }
    case 15:
        text = dateTimeOf(value.value).toString(QStringLiteral("hh:mm:ss.zzz"));
        break;
    default:
        break;
    }
    return text + unitSuffix(value, kind, unit);
}

QString Formatter::formatNumber(const Data::ItemValue &value, int32_t kind, int32_t unit) const
{
    double x = value.value.toDouble();
    const int32_t target = unit != 0 ? unit : defaultUnit(kind);
    x *= conversionFactor(value.unitCode, target);
    switch (kind) {
    case 2:
        return Util::latLonText(x, m_setup.FmtGeo, false, QLatin1Char('.'));
    case 3:
        return Util::latLonText(x, m_setup.FmtGeo, true, QLatin1Char('.'));
    case 4:
        return Decode::Fmt::fixedText(x, m_setup.FmtProjectedPosPrecision);
    default:
        return Decode::Fmt::fixedText(x, m_setup.FmtVariousPrecision);
    }
}

QString Formatter::unitSuffix(const Data::ItemValue &value, int32_t kind, int32_t unit) const
{
    Q_UNUSED(value)
    if (!m_setup.AddUnitSuffix)
        return QString();
    switch (kind) {
    case 12:
        return QStringLiteral("%");
    case 10:
        return QStringLiteral(" s");
    case 2:
    case 3:
        return QString();
    default:
        break;
    }
    const int32_t target = unit != 0 ? unit : defaultUnit(kind);
    if (target == 50)
        return m_crsUnitSuffix;
    if (target == 206)
        return m_crsUnitSuffix + QLatin1String("/s");
    return Util::unitSuffix(target);
}

QString Formatter::unitText(const Data::ItemValue &value, int32_t kind) const
{
    return unitSuffix(value, kind, 0);
}

int32_t Formatter::defaultUnit(int32_t kind) const
{
    switch (kind) {
    case 2:
    case 3:
        return 300;
    case 4:
        return 50;
    case 5:
        return m_setup.SpeedUnit;
    case 6:
        return m_setup.SpeedOfSoundUnit;
    case 7:
        return m_setup.DistanceUnit;
    case 8:
        return m_setup.angleUnit;
    default:
        return 0;
    }
}

QString Formatter::dateFormat() const
{
    return m_setup.DateFormat;
}

QString Formatter::crsUnitSuffix() const
{
    return m_crsUnitSuffix;
}

QString Formatter::crsUnitName() const
{
    return m_crsUnitName;
}

double Formatter::conversionFactor(int32_t fromUnit, int32_t toUnit) const
{
    if (fromUnit == 0 || toUnit == 0)
        return 1.0;
    return Util::UnitValue::fromCodes(fromUnit, toUnit, m_crsFactor).factor;
}

double Formatter::crsFactor() const
{
    return m_crsFactor;
}

} // namespace Tvl::OrvixShared::ItFmt
