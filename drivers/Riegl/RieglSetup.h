#pragma once

#include <QString>
#include <QVariantMap>

// The RIEGL driver's offline settings, kept in the device's detailed settings.
class RieglSetup
{
public:
    RieglSetup() = default;
    RieglSetup(const RieglSetup &) = default;
    RieglSetup &operator=(const RieglSetup &) = default;
    virtual ~RieglSetup();

    QVariantMap toMap() const;
    // False, changing nothing, for a map without "UsePPS"; otherwise the
    // defaults first, missing keys reading as false, empty or a step of 1.
    bool fromMap(const QVariantMap &map);

    QString ipAddress = QStringLiteral("10.0.1.115");
    bool usePps = true;
    bool applyGpsToUtcOffset = false;
    double horizontalStepSize = 1.0;
};
