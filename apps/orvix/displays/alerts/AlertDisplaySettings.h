#pragma once

#include <QVariantMap>

#include <set>

// What one alert display shows: every evaluated alert, or only the chosen ones.
struct AlertDisplaySettings
{
    bool showAll = true;
    std::set<int> selectedAlerts;

    void reset();
    QVariantMap save() const;
    // An empty map resets; otherwise adds the stored ids to the current selection.
    void load(const QVariantMap &map);

    bool operator==(const AlertDisplaySettings &other) const
    {
        return showAll == other.showAll && selectedAlerts == other.selectedAlerts;
    }
};
