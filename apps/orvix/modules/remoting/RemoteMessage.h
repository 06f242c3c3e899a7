#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

class QDataStream;

namespace Remoting {

// One record of the remote display link: a fixed header, an opaque payload
// (usually one serialised data item) and the payload's CRC-16.
class RemoteMessage
{
public:
    static constexpr quint64 Magic = 0x543F4D45524C5654ULL;
    static constexpr qint32 FormatVersion = 1;
    static constexpr int StreamVersion = 17; // the Qt 5.6 format
    // Bytes of a record besides its payload.
    static constexpr int FramingBytes = 46;

    enum eControlType : qint32
    {
        GridFile = -1,
        Hello = -2,
        GridRequest = -3,
        // The link's handshake (LinkHandshake), before any other record.
        LinkChallenge = -4,
        LinkResponse = -5,
        LinkConfirm = -6
    };

    RemoteMessage() = default;
    explicit RemoteMessage(qint32 clientId);
    virtual ~RemoteMessage();
    RemoteMessage(const RemoteMessage &) = default;
    RemoteMessage &operator=(const RemoteMessage &) = default;

    virtual bool write(QDataStream &stream) const;
    // The record as written on the link.
    QByteArray toBytes() const;
    // False for a wrong magic or version, a size word that disagrees with
    // the payload, a checksum mismatch or a stream error.
    virtual bool read(QDataStream &stream);

    // Recompresses the payload at the level (0: plain); nothing when the
    // level is already that.
    void setCompression(int level);
    // A payload that does not inflate becomes empty.
    void decompress();

    double time = 0.0;
    qint32 type = 0;
    qint32 reserved = 0;
    qint32 clientId = 0;
    qint32 compressionLevel = 0;
    QByteArray payload;
};

} // namespace Remoting

Q_DECLARE_METATYPE(Remoting::RemoteMessage)
