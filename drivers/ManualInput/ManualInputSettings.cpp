#include "drivers/ManualInput/ManualInputSettings.h"

#include <cmath>

namespace {

const QString entriesCount = QStringLiteral("ValueComboEntriesCount");
const QString entryKey = QStringLiteral("ValueComboEntryKey");
const QString entryValue = QStringLiteral("ValueComboEntryValue");
const QString hiddenCount = QStringLiteral("HiddenZeroItemCount");
const QString hiddenItem = QStringLiteral("HiddenZeroItem");

void readValueList(const QVariantMap &map, const QString &prefix, ManualInputSettings::ValueList &list)
{
    list.clear();
    const int count = map.value(entriesCount + prefix, 0).toInt();
    for (int n = 1; n <= count; ++n) {
        const QString number = prefix + QString::number(n);
        list.insert(map.value(entryKey + number, 0.0).toDouble(),
            map.value(entryValue + number).toString());
    }
}

void writeValueList(QVariantMap &map, const QString &prefix, const ManualInputSettings::ValueList &list)
{
    map.insert(entriesCount + prefix, list.size());
    int n = 0;
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        const QString number = prefix + QString::number(++n);
        map.insert(entryKey + number, it.key());
        map.insert(entryValue + number, it.value());
    }
}

template <class T> void readIfPresent(const QVariantMap &map, const QString &key, T &field)
{
    const auto it = map.constFind(key);
    if (it != map.constEnd())
        field = it->value<T>();
}

} // namespace

ManualInputSettings::~ManualInputSettings() = default;

void ManualInputSettings::fromSettingsMap(const QVariantMap &map)
{
    readIfPresent(map, QStringLiteral("UpdateFrequency"), updateFrequency);
    readIfPresent(map, QStringLiteral("UseTrueHeading"), useTrueHeading);
    readIfPresent(map, QStringLiteral("UseApplyButton"), useApplyButton);
    readIfPresent(map, QStringLiteral("FontHeight"), fontHeight);
    readIfPresent(map, QStringLiteral("Value2FollowsValue1"), value2FollowsValue1);

    const int count = map.value(hiddenCount, 0).toInt();
    for (int n = 1; n <= count; ++n)
        hiddenItems.insert(map.value(hiddenItem + QString::number(n)).toInt());

    if (map.contains(QStringLiteral("UseValueComboBox"))) {
        useValueComboBox1 = map.value(QStringLiteral("UseValueComboBox")).toBool();
        useValueComboBox2 = false;
        useValueComboBoxOthers = false;
        readValueList(map, QString(), valueList1);
        return;
    }
    if (!map.contains(QStringLiteral("UseValueComboBox1")))
        return;
    useValueComboBox1 = map.value(QStringLiteral("UseValueComboBox1")).toBool();
    useValueComboBox2 = map.value(QStringLiteral("UseValueComboBox2"), false).toBool();
    useValueComboBoxOthers = map.value(QStringLiteral("UseValueComboBoxOthers"), false).toBool();
    readValueList(map, QStringLiteral("1_"), valueList1);
    readValueList(map, QStringLiteral("2_"), valueList2);
    readValueList(map, QStringLiteral("Others_"), valueListOthers);
}

QVariantMap ManualInputSettings::toSettingsMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("UpdateFrequency"), updateFrequency);
    map.insert(QStringLiteral("UseTrueHeading"), useTrueHeading);
    map.insert(QStringLiteral("UseApplyButton"), useApplyButton);
    map.insert(QStringLiteral("UseValueComboBox1"), useValueComboBox1);
    map.insert(QStringLiteral("UseValueComboBox2"), useValueComboBox2);
    map.insert(QStringLiteral("UseValueComboBoxOthers"), useValueComboBoxOthers);
    map.insert(QStringLiteral("Value2FollowsValue1"), value2FollowsValue1);
    map.insert(QStringLiteral("FontHeight"), fontHeight);
    map.insert(hiddenCount, int(hiddenItems.size()));
    int n = 0;
    for (int type : hiddenItems)
        map.insert(hiddenItem + QString::number(++n), type);
    writeValueList(map, QStringLiteral("1_"), valueList1);
    writeValueList(map, QStringLiteral("2_"), valueList2);
    writeValueList(map, QStringLiteral("Others_"), valueListOthers);
    return map;
}

void ManualInputSettings::setValuesFromVariantMap(const QVariantMap &map)
{
    values = Tvl::Decode::variantMapToObservations(map);
}

QVariantMap ManualInputSettings::valuesToVariantMap() const
{
    return Tvl::Decode::observationsToVariantMap(values);
}

QString ManualInputSettings::valueText(qint32 slot, qint32 obsType) const
{
    const auto it = values.find({ slot, obsType });
    return it == values.end() ? QString() : it->second.toString();
}

ManualInputSettings::ValueList ManualInputSettings::defaultValueList()
{
    return { { 0.0, QStringLiteral("Racked") }, { 1.0, QStringLiteral("Picked By Tug 1") },
        { 2.0, QStringLiteral("Picked By Tug 2") }, { 90.0, QStringLiteral("Picked By Barge") },
        { 100.0, QStringLiteral("Dropped") } };
}

int ManualInputSettings::updateIntervalMs(double updateFrequency)
{
    // NaN fails every comparison and so takes the slowest rate too.
    const double rate = updateFrequency > 0.1 ? updateFrequency : 0.1;
    return int(std::trunc(1000.0 / rate));
}
