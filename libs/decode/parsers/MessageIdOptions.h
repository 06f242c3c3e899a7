#pragma once

#include <QVariantMap>
#include <QtGlobal>

namespace Tvl::Decode {

// Which sentence feeds which raw-data kind, as kept in a device's settings map.
// An id of 0 means not configured: the decoder chooses.
struct MessageIdOptions
{
    qint32 posMessageId = 0;
    qint32 motionMessageId = 0;
    qint32 sbeMessageId = 0;
    qint32 usblMessageId = 0;
    bool fillZeroPRH = false;

    // Reads the keys that are present; a map without "FillZeroPRH" whose motion sentence is
    // VTG (a course, no attitude) fills pitch, roll and heave with 0.
    static MessageIdOptions fromSettings(const QVariantMap &settings);
    void toSettings(QVariantMap &settings) const;

    bool operator==(const MessageIdOptions &other) const;
    bool operator!=(const MessageIdOptions &other) const { return !(*this == other); }
};

} // namespace Tvl::Decode
