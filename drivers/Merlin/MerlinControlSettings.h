#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantMap>

// The operator's choice for the Merlin scanner: scanning or not, and the
// scan rate.
class MerlinControlSettings
{
public:
    MerlinControlSettings() = default;
    MerlinControlSettings(const MerlinControlSettings &) = default;
    MerlinControlSettings &operator=(const MerlinControlSettings &) = default;
    virtual ~MerlinControlSettings();

    QVariantMap toMap() const;
    // False, changing nothing, for a map without "ScannerActive".
    bool fromMap(const QVariantMap &map);
    // "I<rate>", then "P", "S", "A" to start or "B", "T", "Q" to stop; each ends with LF.
    QList<QByteArray> commandLines() const;

    bool scannerActive = false;
    int scanRate = 10;
};
