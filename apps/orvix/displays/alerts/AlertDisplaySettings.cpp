#include "displays/alerts/AlertDisplaySettings.h"
#include "util/IniSettings.h"

void AlertDisplaySettings::reset()
{
    showAll = true;
    selectedAlerts.clear();
}

QVariantMap AlertDisplaySettings::save() const
{
    QVariantMap map;
    map.insert(QStringLiteral("ShowAll"), showAll);
    map.insert(QStringLiteral("SelectedAlertCount"), int(selectedAlerts.size()));
    int n = 0;
    for (int id : selectedAlerts)
        map.insert(QStringLiteral("SelectedAlert%1").arg(++n), id);
    return map;
}

void AlertDisplaySettings::load(const QVariantMap &map)
{
    if (map.isEmpty()) {
        reset();
        return;
    }
    showAll = map.value(QStringLiteral("ShowAll"), showAll).toBool();
    for (const int i :
        Tvl::Util::countedNumbers(map.value(QStringLiteral("SelectedAlertCount"), 0).toInt(),
            map.keys(), QStringLiteral("SelectedAlert"))) {
        const int id = map.value(QStringLiteral("SelectedAlert%1").arg(i), 0).toInt();
        if (id != 0)
            selectedAlerts.insert(id);
    }
}
