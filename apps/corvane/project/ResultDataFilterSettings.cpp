#include "project/ResultDataFilterSettings.h"

#include <QSettings>

namespace {

const QString group = QStringLiteral("ResultDataFilterSettings/");

} // namespace

bool ResultDataFilterSettings::operator==(const ResultDataFilterSettings &o) const
{
    return RemoveOutlierFilter == o.RemoveOutlierFilter
        && IsolatedClusterFilter == o.IsolatedClusterFilter && MaxDistance == o.MaxDistance
        && ZScale == o.ZScale && ClipMeanHeightFilter == o.ClipMeanHeightFilter
        && ClipMeanHeightGate == o.ClipMeanHeightGate;
}

void ResultDataFilterSettings::setDefaults(double pointInterval)
{
    RemoveOutlierFilter = true;
    IsolatedClusterFilter = true;
    ClipMeanHeightFilter = true;
    ZScale = 1.0;
    MaxDistance = pointInterval == 0.0 ? 1.0 : pointInterval;
    ClipMeanHeightGate = MaxDistance / 5.0;
}

void ResultDataFilterSettings::load(QSettings &settings)
{
    *this = ResultDataFilterSettings();
    RemoveOutlierFilter
        = settings.value(group + QStringLiteral("RemoveOutlierFilter"), RemoveOutlierFilter).toBool();
    IsolatedClusterFilter
        = settings.value(group + QStringLiteral("IsolatedClusterFilter"), IsolatedClusterFilter)
              .toBool();
    MaxDistance = settings.value(group + QStringLiteral("MaxDistance"), MaxDistance).toDouble();
    ZScale = settings.value(group + QStringLiteral("ZScale"), ZScale).toDouble();
    ClipMeanHeightFilter
        = settings.value(group + QStringLiteral("ClipMeanHeightFilter"), ClipMeanHeightFilter)
              .toBool();
    ClipMeanHeightGate
        = settings.value(group + QStringLiteral("ClipMeanHeightGate"), ClipMeanHeightGate)
              .toDouble();
}

void ResultDataFilterSettings::save(QSettings &settings) const
{
    settings.setValue(group + QStringLiteral("RemoveOutlierFilter"), RemoveOutlierFilter);
    settings.setValue(group + QStringLiteral("IsolatedClusterFilter"), IsolatedClusterFilter);
    settings.setValue(group + QStringLiteral("MaxDistance"), MaxDistance);
    settings.setValue(group + QStringLiteral("ZScale"), ZScale);
    settings.setValue(group + QStringLiteral("ClipMeanHeightFilter"), ClipMeanHeightFilter);
    settings.setValue(group + QStringLiteral("ClipMeanHeightGate"), ClipMeanHeightGate);
}
