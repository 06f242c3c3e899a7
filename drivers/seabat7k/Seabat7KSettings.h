#pragma once

#include <QList>
#include <QVariantMap>
#include <QtGlobal>

namespace Tvl::SurveyConfig {
struct DeviceDecodeSetup;
}

// What a 7k data connection subscribes to: the sonar's device id and system
// enumerator, and the record type ids asked for. Kept in the device's detailed
// settings.
struct Seabat7KSettings
{
    // Shown as "<Auto>".
    static constexpr qint32 AutoDeviceId = 7000;

    qint32 deviceId = AutoDeviceId;
    // Only the low 16 bits go into the request.
    qint32 systemEnumerator = 0;
    QList<qint32> defaultRecords = defaultRecordList();
    QList<qint32> extraRecords;

    // Sonar settings, raw detections, position, heading, roll/pitch/heave,
    // attitude.
    static QList<qint32> defaultRecordList();

    // For sonars that speak the 10000-series records.
    void setSeries10000Defaults();

    QVariantMap toMap() const;
    // Missing keys keep their defaults; zero ids are skipped. The snippet
    // streams the decode set-up wants add their 7k records to the extras.
    static Seabat7KSettings fromMap(
        const QVariantMap &map, const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup);

    // Defaults, then extras; duplicates kept.
    QList<qint32> allRecords() const;
    bool hasExtra(qint32 recordId) const;

    bool operator==(const Seabat7KSettings &other) const;
};
