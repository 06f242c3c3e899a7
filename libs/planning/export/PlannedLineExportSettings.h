#pragma once

#include <QString>
#include <QVariantMap>

class QSettings;

namespace Tvl::Planning {

// Every choice of one planned-line export.
struct PlannedLineExportSettings
{
    enum Selection
    {
        AllLines = 0,
        SelectedLines = 1,
        EnabledLines = 2
    };

    bool useRunInOut = false;
    double runInOutLength = 50.0;
    // Kept only; the legs between lines are straight.
    int lineTransitionShape = 0;
    double lineTransitionParam1 = 0.0;
    int fileFormat = 1;
    QString fileName;
    int lineSelection = AllLines;
    // The format's own settings; they come back from the settings file as texts.
    QVariantMap specificSettings;

    void save(QSettings &settings, const QString &group) const;
    // False, nothing changed, when the group holds no export settings.
    bool load(QSettings &settings, const QString &group);
};

} // namespace Tvl::Planning
