#include "EdgeTechMessages.h"

#include <QFileInfo>
#include <QtEndian>

namespace EdgeTechMessages {

namespace {

constexpr int headerBytes = 16;
constexpr quint8 protocolVersion = 14;
constexpr quint16 typeSystem = 3033;
constexpr quint16 typeLogging = 8030;
constexpr quint8 commandSet = 0;
constexpr quint8 commandRequest = 1;
constexpr int loggingDataBytes = 260;
constexpr quint32 systemWord = 0xA0B1C2D3;

QByteArray jsf(quint16 type, quint8 command, int dataBytes)
{
    QByteArray message(headerBytes + dataBytes, '\0');
    message[0] = 0x01;
    message[1] = 0x16;
    message[2] = static_cast<char>(protocolVersion);
    qToLittleEndian<quint16>(type, message.data() + 4);
    message[6] = static_cast<char>(command);
    qToLittleEndian<quint32>(static_cast<quint32>(dataBytes), message.data() + 12);
    return message;
}

} // namespace

QByteArray message3033Request()
{
    return jsf(typeSystem, commandRequest, 0);
}

QByteArray message3033WithData()
{
    QByteArray message = jsf(typeSystem, commandSet, 8);
    qToLittleEndian<quint32>(systemWord, message.data() + 16);
    return message;
}

QString fileNameOf(const QString &rawFilePath)
{
    return QFileInfo(rawFilePath).completeBaseName().left(MaxFileNameLength);
}

QByteArray startLogging(const QString &rawFilePath)
{
    QByteArray message = jsf(typeLogging, commandSet, loggingDataBytes);
    qToLittleEndian<quint32>(1, message.data() + 16);
    const QByteArray name = fileNameOf(rawFilePath).toLatin1();
    std::copy(name.begin(), name.end(), message.data() + 20);
    return message;
}

QByteArray stopLogging()
{
    return jsf(typeLogging, commandSet, loggingDataBytes);
}

QByteArray loggingRequest()
{
    return jsf(typeLogging, commandRequest, 0);
}

} // namespace EdgeTechMessages
