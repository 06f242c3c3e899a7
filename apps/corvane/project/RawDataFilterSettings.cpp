#include "project/RawDataFilterSettings.h"

#include <QSettings>

#include <utility>

namespace {

void readPair(QSettings &settings, const char *minKey, const char *maxKey, double &low, double &high)
{
    const QString group = QStringLiteral("RawDataFilterSettings/");
    low = settings.value(group + QLatin1String(minKey), low).toDouble();
    high = settings.value(group + QLatin1String(maxKey), high).toDouble();
    if (low > high)
        std::swap(low, high);
}

} // namespace

bool RawDataFilterSettings::operator==(const RawDataFilterSettings &o) const
{
    return MinimumDepth == o.MinimumDepth && MaximumDepth == o.MaximumDepth
        && MinimumSector == o.MinimumSector && MaximumSector == o.MaximumSector
        && MinimumRange == o.MinimumRange && MaximumRange == o.MaximumRange;
}

void RawDataFilterSettings::load(QSettings &settings)
{
    *this = RawDataFilterSettings();
    readPair(settings, "MinimumDepth", "MaximumDepth", MinimumDepth, MaximumDepth);
    readPair(settings, "MinimumSector", "MaximumSector", MinimumSector, MaximumSector);
    readPair(settings, "MinimumRange", "MaximumRange", MinimumRange, MaximumRange);
}

void RawDataFilterSettings::save(QSettings &settings) const
{
    const QString group = QStringLiteral("RawDataFilterSettings/");
    settings.setValue(group + QStringLiteral("MinimumDepth"), MinimumDepth);
    settings.setValue(group + QStringLiteral("MaximumDepth"), MaximumDepth);
    settings.setValue(group + QStringLiteral("MinimumSector"), MinimumSector);
    settings.setValue(group + QStringLiteral("MaximumSector"), MaximumSector);
    settings.setValue(group + QStringLiteral("MinimumRange"), MinimumRange);
    settings.setValue(group + QStringLiteral("MaximumRange"), MaximumRange);
}
