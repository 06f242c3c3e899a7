#pragma once

#include <QVariantMap>

#include <array>

// What the dredge head driver keeps in its device's settings map: the multibeam
// system whose pings it reduces and up to four heads across the swath.
class DredgeHeadSettings
{
public:
    static constexpr int HeadCount = 4;

    struct Head
    {
        bool enabled = false;
        qint32 locationId = 0;
        double width = 0.0;
    };

    virtual ~DredgeHeadSettings();

    // A missing key reads as 0, not as the default of a new record.
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // The count the worker averages over: at least 1.
    int effectiveSwathCount() const;

    qint32 multibeamSystemId = 0;
    qint32 despikeStrength = 50;
    qint32 swathAverageCount = 1;
    qint32 outputFormat = 1;
    std::array<Head, HeadCount> heads {};
};
