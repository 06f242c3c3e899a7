#include "display3d/D3DSettings.h"

#include "util/IniSettings.h"
#include "util/VariantMapFieldList.h"

#include <algorithm>

namespace {

void writeIdSet(QVariantMap &map, const QString &name, const std::set<int> &ids)
{
    map.insert(name + QStringLiteral("Count"), int(ids.size()));
    int n = 1;
    for (int id : ids)
        map.insert(name + QString::number(n++), id);
}

std::set<int> readIdSet(const QVariantMap &map, const QString &name)
{
    std::set<int> ids;
    for (const int n : Tvl::Util::countedNumbers(
             map.value(name + QStringLiteral("Count")).toInt(), map.keys(), name))
        ids.insert(map.value(name + QString::number(n)).toInt());
    return ids;
}

void writeRange(QVariantMap &map, const QString &name, const std::pair<double, double> &range)
{
    map.insert(name + QStringLiteral("Min"), range.first);
    map.insert(name + QStringLiteral("Max"), range.second);
}

std::pair<double, double> readRange(const QVariantMap &map, const QString &name)
{
    return {map.value(name + QStringLiteral("Min")).toDouble(),
        map.value(name + QStringLiteral("Max")).toDouble()};
}

using Fields = Tvl::Util::VariantMapFieldList<D3DSettings>;
using IdSet = std::set<int>;
using Range = std::pair<double, double>;

Fields &addIdSet(Fields &fields, IdSet D3DSettings::*m, const QString &name)
{
    return fields.add<IdSet>(
        m, [name](QVariantMap &map, const IdSet &ids) { writeIdSet(map, name, ids); },
        [name](const QVariantMap &map) { return readIdSet(map, name); });
}

Fields &addRange(Fields &fields, Range D3DSettings::*m, const QString &name)
{
    return fields.add<Range>(
        m, [name](QVariantMap &map, const Range &range) { writeRange(map, name, range); },
        [name](const QVariantMap &map) { return readRange(map, name); });
}

const Fields &fields()
{
    static const Fields list = [] {
        Fields f;
        addIdSet(f, &D3DSettings::hiddenVehicles, QStringLiteral("HiddenVehicle"));
        f.add(QStringLiteral("TrackingItemID"), &D3DSettings::trackingItemId)
            .add(QStringLiteral("TrackingEnabled"), &D3DSettings::trackingEnabled)
            .add<double>(
                &D3DSettings::zScale,
                [](QVariantMap &map, const double &scale) {
                    map.insert(QStringLiteral("ZScale"), scale);
                },
                [](const QVariantMap &map) {
                    // The camera conversions divide by the vertical scale.
                    const double scale = map.value(QStringLiteral("ZScale")).toDouble();
                    return scale > 0.0 ? scale : 1.0;
                })
            .add(QStringLiteral("ShowZScaleSlider"), &D3DSettings::showZScaleSlider)
            .add(QStringLiteral("ShowPointSizeSlider"), &D3DSettings::showPointSizeSlider)
            .add(QStringLiteral("MaxAge"), &D3DSettings::maxAge);
        addIdSet(f, &D3DSettings::disabledSystems, QStringLiteral("DisabledESSystem"));
        f.add(QStringLiteral("PointSize"), &D3DSettings::pointSize)
            .add(QStringLiteral("ShowRejectedPoints"), &D3DSettings::showRejectedPoints)
            .add(QStringLiteral("Shading"), &D3DSettings::shading)
            .add(QStringLiteral("MaxPointsInBuffer"), &D3DSettings::maxPointsInBuffer)
            .add(QStringLiteral("ColorMap"), &D3DSettings::colorMap)
            .add(QStringLiteral("ColorMode"), &D3DSettings::colorMode)
            .add(QStringLiteral("ColorMapinverted"), &D3DSettings::colorMapInverted)
            .add(QStringLiteral("UnderflowColor"), &D3DSettings::underflowColor)
            .add(QStringLiteral("OverflowColor"), &D3DSettings::overflowColor)
            .add(QStringLiteral("ShowBeamFan"), &D3DSettings::showBeamFan)
            .add(QStringLiteral("BeamFanColor"), &D3DSettings::beamFanColor)
            .add<int>(
                &D3DSettings::beamFanDrawInterval,
                [](QVariantMap &map, const int &interval) {
                    map.insert(QStringLiteral("BeamFanDrawInterval"), interval);
                },
                [](const QVariantMap &map) {
                    // The fan takes every n-th beam: n is at least 1.
                    return std::max(1, map.value(QStringLiteral("BeamFanDrawInterval")).toInt());
                });
        addRange(f, &D3DSettings::bathyRange, QStringLiteral("Bathy"));
        addRange(f, &D3DSettings::intensityRange, QStringLiteral("Intensity"));
        addRange(f, &D3DSettings::qualityRange, QStringLiteral("Quality"));
        return f;
    }();
    return list;
}

} // namespace

D3DSettings::D3DSettings() = default;

QVariantMap D3DSettings::toVariantMap() const
{
    QVariantMap map;
    fields().write(map, *this);
    return map;
}

bool D3DSettings::fromVariantMap(const QVariantMap &map)
{
    reset();
    if (!map.contains(QStringLiteral("TrackingItemID")))
        return false;
    fields().read(map, *this);
    return true;
}

void D3DSettings::reset()
{
    *this = D3DSettings();
}

bool D3DSettings::operator==(const D3DSettings &other) const
{
    return fields().equal(*this, other);
}

bool D3DSettings::operator!=(const D3DSettings &other) const
{
    return !(*this == other);
}
