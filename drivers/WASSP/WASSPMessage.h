#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// DRX message frames: sync word, total length, eight-character name, body and
// end word, all little-endian.
namespace WASSPMessage {

constexpr quint32 SyncWord = 0xD4C3B2A1u;
constexpr quint32 EndWord = 0x2B3C4D5Eu;

// A zeroed frame of the given total length with sync, length, name and end word.
QByteArray frame(const char *name, int length);
void putU32(QByteArray &message, int at, quint32 value);
void putF32(QByteArray &message, int at, float value);
quint32 u32(const QByteArray &message, int at);
float f32(const QByteArray &message, int at);
// The name of a received message; empty for one of 36 bytes or fewer.
QString name(const QByteArray &message);
// The subscription of the named messages (76 + 8 per name bytes).
QByteArray subscription(const QStringList &names);

} // namespace WASSPMessage
