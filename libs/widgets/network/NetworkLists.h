#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The computer's network adaptors and serial ports for port settings, and the local address
// that faces a device. Read from the system at each call.
namespace Tvl::Widgets {

// (display text, address text)
using AdaptorEntry = std::pair<QString, QString>;

struct SerialPortEntry
{
    QString name;
    int number = 0;
};

// Optionally "Any Adaptor (0.0.0.0)" and "LoopBack (127.0.0.1)" first, then the first IPv4
// address of every running, non-loopback adaptor: "address (adaptor name)".
std::vector<AdaptorEntry> networkAdaptorList(bool withAnyAdaptor, bool withLoopback);
// Every IPv4 address of every running, non-loopback adaptor.
QStringList localIPv4Addresses();
// The first local address that shares more octets (at least two) with the address than any
// earlier one; "127.0.0.1" comes back unchanged; empty when none qualifies.
QString matchingLocalAddress(const QString &address);
QString matchingLocalAddress(const QString &address, const QStringList &localAddresses);
// The ports in the "COM<n>" names the configuration stores, with their numbers.
std::vector<SerialPortEntry> serialPortList();
// Entries for the names whose digits make a number above 0.
std::vector<SerialPortEntry> serialPortEntries(const QStringList &portNames);
// 0 for a text that is not an IPv4 address.
uint32_t ipv4Value(const QString &address);

} // namespace Tvl::Widgets
