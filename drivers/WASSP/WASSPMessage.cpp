/*
 * Builds and reads DRX frames at byte level. frame() lays down the fixed parts, the put functions
 * fill the body at absolute offsets, and subscription() combines both. Reading checks bounds and
 * writing does not, so writers must size the frame first.
 */
#include "WASSPMessage.h"

#include "decode/wassp/WASSPPacketDecoder.h"
#include "util/ByteWriter.h"

#include <QtEndian>

#include <cstring>

namespace WASSPMessage {

namespace {

constexpr int nameOffset = 8;
constexpr int nameLength = 8;
constexpr int subscriptionFixedBytes = 76;
constexpr quint32 subscriptionWord = 0x0000A001;

} // namespace

// name must supply at least eight characters, as exactly eight bytes are copied without a
// terminator. A length of 96 puts the end word at 92.
QByteArray frame(const char *name, int length)
{
    QByteArray message(length, '\0');
    putU32(message, 0, SyncWord);
    putU32(message, 4, static_cast<quint32>(length));
    std::memcpy(message.data() + nameOffset, name, nameLength);
    putU32(message, length - 4, EndWord);
    return message;
}

void putU32(QByteArray &message, int at, quint32 value)
{
    qToLittleEndian(value, message.data() + at);
}

void putF32(QByteArray &message, int at, float value)
{
    qToLittleEndian(value, message.data() + at);
}

// A word that does not fit inside the message reads as 0.
quint32 u32(const QByteArray &message, int at)
{
    return at >= 0 && at + 4 <= message.size() ? qFromLittleEndian<quint32>(message.constData() + at)
                                                : 0;
}

float f32(const QByteArray &message, int at)
{
    return at >= 0 && at + 4 <= message.size() ? qFromLittleEndian<float>(message.constData() + at)
                                                : 0.0F;
}

QString name(const QByteArray &message)
{
    return Tvl::Decode::WASSPPacketDecoder::readPacketHeader(message.constData(), message.size())
        .name;
}

QByteArray subscription(const QStringList &names)
{
    const int count = static_cast<int>(names.size());
    QByteArray message = frame("MSG_REQ_", subscriptionFixedBytes + nameLength * count);
    putU32(message, 20, subscriptionWord);
    Tvl::Util::ByteWriter writer(message);
    writer.seek(66);
    writer.u16(1);
    writer.seek(70);
    writer.u16(static_cast<quint16>(count));
    for (int i = 0; i < count; ++i) {
        const QString &text = names.at(i);
        for (int c = 0; c < nameLength && c < text.size(); ++c) {
            const ushort code = text.at(c).unicode();
            // Longer names are cut at eight characters and shorter ones keep zero padding. Five
            // names fill bytes 72 to 111, right up to the end word at 112.
            message[72 + nameLength * i + c] = code > 255 ? '\0' : static_cast<char>(code);
        }
    }
    return message;
}

} // namespace WASSPMessage
