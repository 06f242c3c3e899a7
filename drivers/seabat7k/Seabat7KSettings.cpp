#include "drivers/seabat7k/Seabat7KSettings.h"

#include "surveyconfig/DeviceDecodeSetup.h"

namespace {

const QString keyDevice = QStringLiteral("Device");
const QString keySystemEnumerator = QStringLiteral("SystemEnumerator");
const QString keyDefaultCount = QStringLiteral("DefaultMessageCount");
const QString keyDefault = QStringLiteral("DefaultMessage");
const QString keyExtraCount = QStringLiteral("ExtraMessageCount");
const QString keyExtra = QStringLiteral("ExtraMessage");

// Snippet streams of the multibeam systems and the 7k records that carry them.
constexpr qint32 snippetStream = 10027;
constexpr qint32 snippetRecord = 7028;
constexpr qint32 normalizedSnippetStream = 10028;
constexpr qint32 normalizedSnippetRecord = 7058;

void writeList(
    QVariantMap &map, const QString &countKey, const QString &itemKey, const QList<qint32> &records)
{
    map.insert(countKey, records.size());
    for (int i = 0; i < records.size(); ++i) {
        map.insert(itemKey + QString::number(i + 1), records[i]);
    }
}

void readList(
    const QVariantMap &map, const QString &countKey, const QString &itemKey, QList<qint32> &records)
{
    if (!map.contains(countKey)) {
        return;
    }
    records.clear();
    const int count = map.value(countKey).toInt();
    for (int i = 1; i <= count; ++i) {
        const qint32 id = map.value(itemKey + QString::number(i)).toInt();
        if (id != 0) {
            records.append(id);
        }
    }
}

} // namespace

QList<qint32> Seabat7KSettings::defaultRecordList()
{
    return { 7000, 7027, 1003, 1013, 1012, 1016 };
}

void Seabat7KSettings::setSeries10000Defaults()
{
    deviceId = 9000;
    systemEnumerator = 0;
    defaultRecords = { 10000, 10018, 10027, 1003, 1012 };
    extraRecords.clear();
}

QVariantMap Seabat7KSettings::toMap() const
{
    QVariantMap map;
    map.insert(keyDevice, deviceId);
    map.insert(keySystemEnumerator, systemEnumerator);
    writeList(map, keyDefaultCount, keyDefault, defaultRecords);
    writeList(map, keyExtraCount, keyExtra, extraRecords);
    return map;
}

Seabat7KSettings Seabat7KSettings::fromMap(
    const QVariantMap &map, const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup)
{
    Seabat7KSettings settings;
    if (map.contains(keyDevice)) {
        settings.deviceId = map.value(keyDevice).toInt();
    }
    if (map.contains(keySystemEnumerator)) {
        settings.systemEnumerator = map.value(keySystemEnumerator).toInt();
    }
    readList(map, keyDefaultCount, keyDefault, settings.defaultRecords);
    readList(map, keyExtraCount, keyExtra, settings.extraRecords);
    for (const qint32 stream : decodeSetup.backscatterRecordIds) {
        qint32 record = 0;
        if (stream == snippetStream) {
            record = snippetRecord;
        } else if (stream == normalizedSnippetStream) {
            record = normalizedSnippetRecord;
        }
        if (record != 0 && !settings.hasExtra(record)) {
            settings.extraRecords.append(record);
        }
    }
    return settings;
}

QList<qint32> Seabat7KSettings::allRecords() const
{
    return defaultRecords + extraRecords;
}

bool Seabat7KSettings::hasExtra(qint32 recordId) const
{
    return extraRecords.contains(recordId);
}

bool Seabat7KSettings::operator==(const Seabat7KSettings &other) const
{
    return deviceId == other.deviceId && systemEnumerator == other.systemEnumerator
        && defaultRecords == other.defaultRecords && extraRecords == other.extraRecords;
}
