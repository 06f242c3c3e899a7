#include "SbeAppSettings.h"

#include <QSettings>

#include <algorithm>

namespace Tvl::Drelm {

namespace {

const QString group = QStringLiteral("SbeAppSettings");

QString numbered(const char *name, int n)
{
    return QLatin1String(name) + QString::number(n);
}

} // namespace

SbeAppSettings::SbeAppSettings()
    : filters(channelPositions)
{ }

bool SbeAppSettings::load(QSettings &settings)
{
    settings.beginGroup(group);
    if (settings.contains(QStringLiteral("RawUserDefinedFolder")))
        rawUserDefinedFolder = settings.value(QStringLiteral("RawUserDefinedFolder"), rawUserDefinedFolder).toBool();
    else if (settings.contains(QStringLiteral("RawInProjectFolder"))) // older files: the opposite
        rawUserDefinedFolder = !settings.value(QStringLiteral("RawInProjectFolder")).toBool();
    rawFolder = settings.value(QStringLiteral("RawFolder"), rawFolder).toString();
    autoSave = settings.value(QStringLiteral("AutoSave"), autoSave).toBool();
    settingsDialogActivePage
        = settings.value(QStringLiteral("SettingsDialogActivePage"), settingsDialogActivePage).toInt();
    settingsDialogGeometry
        = settings.value(QStringLiteral("SettingsDialogGeometry"), settingsDialogGeometry).toByteArray();
    overrideSurveyConfig = settings.value(QStringLiteral("OverrideSurveyConfig"), overrideSurveyConfig).toBool();
    overrideSurveyConfigFile
        = settings.value(QStringLiteral("OverrideSurveyConfigFile"), overrideSurveyConfigFile).toString();
    const int count = std::min(settings.value(QStringLiteral("ChannelCount"), 0).toInt(), channelPositions);
    for (int n = 1; n <= count; ++n) {
        SbeChannelFilterSettings &f = filters[size_t(n - 1)];
        f.smoothingWindow = settings.value(numbered("FilterSmoothingWindow", n), f.smoothingWindow).toInt();
        f.despikeGate = settings.value(numbered("FilterDespikeGate", n), f.despikeGate).toDouble();
        f.smoothingEnabled = settings.value(numbered("FilterSmoothingEnabled", n), f.smoothingEnabled).toBool();
        f.despikingEnabled = settings.value(numbered("FilterDespikingEnabled", n), f.despikingEnabled).toBool();
        f.clipShallow = settings.value(numbered("FilterClipShallow", n), f.clipShallow).toBool();
        f.clipShallowMaxHeight
            = settings.value(numbered("FilterClipShallowMaxHeight", n), f.clipShallowMaxHeight).toDouble();
    }
    settings.endGroup();
    return true;
}

void SbeAppSettings::save(QSettings &settings) const
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("RawUserDefinedFolder"), rawUserDefinedFolder);
    settings.setValue(QStringLiteral("RawFolder"), rawFolder);
    settings.setValue(QStringLiteral("AutoSave"), autoSave);
    settings.setValue(QStringLiteral("SettingsDialogActivePage"), settingsDialogActivePage);
    settings.setValue(QStringLiteral("SettingsDialogGeometry"), settingsDialogGeometry);
    settings.setValue(QStringLiteral("OverrideSurveyConfig"), overrideSurveyConfig);
    settings.setValue(QStringLiteral("OverrideSurveyConfigFile"), overrideSurveyConfigFile);
    settings.setValue(QStringLiteral("ChannelCount"), int(filters.size()));
    for (size_t i = 0; i < filters.size(); ++i) {
        const SbeChannelFilterSettings &f = filters[i];
        const int n = int(i) + 1;
        settings.setValue(numbered("FilterSmoothingWindow", n), f.smoothingWindow);
        settings.setValue(numbered("FilterDespikeGate", n), f.despikeGate);
        settings.setValue(numbered("FilterSmoothingEnabled", n), f.smoothingEnabled);
        settings.setValue(numbered("FilterDespikingEnabled", n), f.despikingEnabled);
        settings.setValue(numbered("FilterClipShallow", n), f.clipShallow);
        settings.setValue(numbered("FilterClipShallowMaxHeight", n), f.clipShallowMaxHeight);
    }
    settings.endGroup();
}

} // namespace Tvl::Drelm
