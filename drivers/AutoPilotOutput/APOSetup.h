#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <set>

// Settings of the autopilot output, kept in the device's detailed settings.
class APOSetup
{
public:
    static constexpr qint32 defaultDistanceUnit = 104;
    static constexpr qint32 defaultDistancePrecision = 5;

    APOSetup();
    APOSetup(const APOSetup &) = default;
    APOSetup &operator=(const APOSetup &) = default;
    virtual ~APOSetup();

    QVariantMap writeToMap() const;
    // False, changing nothing, without "LocationID".
    bool readFromMap(const QVariantMap &map);
    void reset();

    bool operator==(const APOSetup &other) const;
    bool operator!=(const APOSetup &other) const { return !(*this == other); }

    // 0: the active offset location of the line offset.
    qint32 LocationID = 0;
    bool OnlySendWhenRecording = false;
    // Output cycles per second; 0 for no limit.
    double MaxOutputRate = 1.0;
    // 0: not applied.
    double CrossTrackMultiplicationFactor = 0.0;
    qint32 DistanceUnit = defaultDistanceUnit;
    qint32 DistancePrecision = defaultDistancePrecision;
    QString TalkerID = QStringLiteral("GP");
    std::set<qint32> UsedMessages;
};
