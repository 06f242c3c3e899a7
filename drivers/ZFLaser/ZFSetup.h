#pragma once

#include <QString>
#include <QVariantMap>

// The Z+F driver's offline set-up, kept in the device's detailed settings.
class ZFSetup
{
public:
    ZFSetup() = default;
    ZFSetup(const ZFSetup &) = default;
    ZFSetup &operator=(const ZFSetup &) = default;
    virtual ~ZFSetup();

    bool operator==(const ZFSetup &other) const;
    QVariantMap toMap() const;
    // False, changing nothing, for a map without "UsePPS"; otherwise the
    // defaults first, and missing keys read as false or empty.
    bool fromMap(const QVariantMap &map);

    QString scannerAddress = QStringLiteral("172.20.4.100");
    bool usePps = true;
    bool useScannerFiltering = true;
    bool lowLatencyProcessing = false;
};
