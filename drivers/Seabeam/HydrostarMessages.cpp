#include "HydrostarMessages.h"

#include <QtEndian>

namespace {

constexpr quint32 frameType = 8;
constexpr quint32 portSubRecord = 8;
constexpr quint32 nameSubRecord = 10;
constexpr quint32 subscriptionSubRecord = 6;
constexpr int headerBytes = 32;

void appendU32(QByteArray &bytes, quint32 value)
{
    char word[4];
    qToBigEndian<quint32>(value, word);
    bytes.append(word, 4);
}

void appendU16(QByteArray &bytes, quint16 value)
{
    char word[2];
    qToBigEndian<quint16>(value, word);
    bytes.append(word, 2);
}

QByteArray subRecord(quint32 type, const QByteArray &payload)
{
    QByteArray bytes("$HSG");
    appendU32(bytes, static_cast<quint32>(4 + payload.size()));
    appendU32(bytes, type);
    bytes += payload;
    bytes += "#HSG";
    return bytes;
}

// The field carries the upper half of the port number taken as 32 bits.
QByteArray portPayload(qint32 port, quint32 tail)
{
    QByteArray payload;
    appendU16(payload, static_cast<quint16>(static_cast<quint32>(port) >> 16));
    appendU32(payload, tail);
    return payload;
}

QByteArray frame(quint32 messageNumber, quint32 localAddress, const QByteArray &subRecords,
    quint32 lengthField)
{
    QByteArray bytes("$HSF");
    appendU32(bytes, lengthField);
    appendU32(bytes, frameType);
    for (int i = 0; i < 3; ++i) {
        appendU32(bytes, 0xFFFFFFFFu);
    }
    appendU32(bytes, messageNumber);
    appendU32(bytes, localAddress);
    bytes += subRecords;
    bytes += "#HSF";
    return bytes;
}

quint32 frameLengthField(const QByteArray &subRecords)
{
    return static_cast<quint32>(headerBytes + subRecords.size() + 4 - 12);
}

} // namespace

QByteArray HydrostarMessages::registration(qint32 listedPort, quint32 localAddress)
{
    QByteArray name;
    appendU32(name, 110);
    appendU32(name, 1);
    appendU32(name, 5);
    name += "Orvix";
    const QByteArray records
        = subRecord(portSubRecord, portPayload(listedPort + 1, 1)) + subRecord(nameSubRecord, name);
    return frame(1, localAddress, records, frameLengthField(records));
}

QByteArray HydrostarMessages::followUp(
    quint32 messageNumber, qint32 listedPort, quint32 localAddress)
{
    const QByteArray records = subRecord(portSubRecord, portPayload(listedPort, 2));
    return frame(messageNumber, localAddress, records, frameLengthField(records));
}

QByteArray HydrostarMessages::subscription(quint32 localAddress)
{
    QByteArray payload;
    // Hydrostar reads this word little-endian.
    char first[4];
    qToLittleEndian<quint32>(subscriptionSubRecord, first);
    payload.append(first, 4);
    appendU32(payload, 1);
    const quint32 ids[] = { 1, 2, 3, 4, 5, 6, 10, 13, 20 };
    appendU32(payload, static_cast<quint32>(std::size(ids)));
    for (const quint32 id : ids) {
        appendU32(payload, id);
    }
    const QByteArray records = subRecord(subscriptionSubRecord, payload);
    // Unlike the others, this one counts the sub-record and 12 bytes.
    return frame(1, localAddress, records, static_cast<quint32>(records.size() + 12));
}
