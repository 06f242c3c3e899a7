#pragma once

#include <QList>
#include <QVariantMap>

namespace Tvl::Decode {

// The sonar's status as the port control passes it on.
class PicoMBStatus
{
public:
    virtual ~PicoMBStatus();

    QVariantMap toMap() const;
    // False, with an all-zero record, for a map without "Valid".
    bool fromMap(const QVariantMap &map);

    bool valid = false;
    qint32 model = 0;
    qint32 firmware = 0;
    float array1Temp = 0.0f;
    float array2Temp = 0.0f;
    float topsideTemp = 0.0f;
    // Word i carries register i + 1 in its top four bits.
    QList<quint32> registerWords;
};

} // namespace Tvl::Decode
