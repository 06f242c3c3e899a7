#pragma once

#include <QString>
#include <QVariantMap>

// How often an ADAM module is asked for its inputs, and its address.
class AdvantechAdamControlSetup
{
public:
    virtual ~AdvantechAdamControlSetup();

    // False, with the defaults, when the map has no "RequestRate".
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // "#", the address and CR.
    QByteArray pollCommand() const;
    // 0 for no polling.
    static int requestIntervalMs(double rate);

    double requestRate = 5.0;
    QString moduleAddress = QStringLiteral("01");
};
