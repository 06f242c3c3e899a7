#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The shipped sample survey of a simulated vessel, as a test changes it.
namespace SampleSurvey {

QString sampleFolder();
// The sample's text; empty when it cannot be read.
QByteArray text();
// The sample's one device listens on this UDP port.
constexpr quint16 shippedPort = 20000;
// The device's port on another UDP port, and at 10 pings a second, so that the run stays short
// under the sanitizers; empty when the sample no longer has the expected fields.
QByteArray onUdpPort(const QByteArray &text, quint16 port);
// A second device: a copy of the sample's with its own id, name and port properties.
QByteArray withSecondDevice(
    const QByteArray &text, const QString &name, const QByteArray &portProperties);
// Written to the path; false when it could not be.
bool write(const QString &path, const QByteArray &text);

// Whether the kernel lists the port as bound (UDP) or listening (TCP) on any address.
bool udpPortBound(quint16 port);
bool tcpPortListening(quint16 port);

} // namespace SampleSurvey
