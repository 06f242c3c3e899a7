#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "surveyconfig/PortProperties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

#include <set>
#include <string>
#include <vector>

// Loopback helpers for the port tests: nothing here talks to any address but
// 127.0.0.1.
namespace PortTestSupport {

inline const QHostAddress loopback = QHostAddress(QHostAddress::LocalHost);
constexpr int waitMs = 3000;

// A TCP port on which nothing listens right now.
inline quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(loopback, 0);
    return probe.serverPort();
}

// count consecutive UDP ports, none of them bound right now.
inline quint16 freeUdpPorts(int count)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QUdpSocket first;
        if (!first.bind(loopback, 0, QAbstractSocket::DontShareAddress)) {
            continue;
        }
        const quint16 base = first.localPort();
        if (base > 65535 - count) {
            continue;
        }
        bool free = true;
        for (int i = 1; i < count && free; ++i) {
            QUdpSocket next;
            free = next.bind(
                loopback, static_cast<quint16>(base + i), QAbstractSocket::DontShareAddress);
        }
        if (free) {
            return base;
        }
    }
    return 0;
}

inline Tvl::SurveyConfig::Devices::sPortProperties networkDefinition(
    qint32 connectionType, std::set<int32_t> ports, qint32 portId = 7)
{
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.portId = portId;
    properties.connectionType = connectionType;
    properties.networkIp = QStringLiteral("127.0.0.1");
    properties.networkPorts = std::move(ports);
    return properties;
}

inline Tvl::IO::DataMessage message(const std::string &text)
{
    Tvl::IO::DataMessage m;
    m.bytes.assign(text.begin(), text.end());
    return m;
}

inline std::vector<std::string> texts(const std::vector<Tvl::IO::DataMessage_Ptr> &packets)
{
    std::vector<std::string> result;
    for (const auto &p : packets) {
        result.emplace_back(p->bytes.begin(), p->bytes.end());
    }
    return result;
}

// Runs the deletions that ports schedule with deleteLater.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace PortTestSupport
