#include "widgets/network/NetworkLists.h"

#include "platform/serialports/SerialPortNames.h"
#include "util/TextUtils.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSerialPortInfo>

namespace Tvl::Widgets {

namespace {

bool usable(const QNetworkInterface &interface)
{
    const auto flags = interface.flags();
    return interface.isValid() && flags.testFlag(QNetworkInterface::IsRunning)
        && !flags.testFlag(QNetworkInterface::IsLoopBack);
}

} // namespace

std::vector<AdaptorEntry> networkAdaptorList(bool withAnyAdaptor, bool withLoopback)
{
    std::vector<AdaptorEntry> list;
    if (withAnyAdaptor)
        list.emplace_back(
            QObject::tr("Any Adaptor") + QStringLiteral(" (0.0.0.0)"), QStringLiteral("0.0.0.0"));
    if (withLoopback)
        list.emplace_back(
            QObject::tr("LoopBack") + QStringLiteral(" (127.0.0.1)"), QStringLiteral("127.0.0.1"));
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!usable(interface))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString address = entry.ip().toString();
            list.emplace_back(
                address + QStringLiteral(" (") + interface.humanReadableName() + QLatin1Char(')'),
                address);
            break;
        }
    }
    return list;
}

QStringList localIPv4Addresses()
{
    QStringList addresses;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!usable(interface))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(entry.ip().toString());
        }
    }
    return addresses;
}

QString matchingLocalAddress(const QString &address)
{
    return matchingLocalAddress(address, localIPv4Addresses());
}

QString matchingLocalAddress(const QString &address, const QStringList &localAddresses)
{
    if (address == QStringLiteral("127.0.0.1"))
        return address;
    const QStringList wanted = address.split(QLatin1Char('.'));
    if (wanted.size() != 4)
        return QString();
    QString best;
    int bestCount = 1;
    for (const QString &local : localAddresses) {
        const QStringList parts = local.split(QLatin1Char('.'));
        if (parts.size() != 4)
            continue;
        int equal = 0;
        for (int i = 0; i < 4; ++i) {
            bool okA = false;
            bool okB = false;
            const int a = wanted.at(i).toInt(&okA, 10);
            const int b = parts.at(i).toInt(&okB, 10);
            if (okA && okB && a == b)
                ++equal;
        }
        if (equal > bestCount) {
            bestCount = equal;
            best = local;
        }
    }
    return best;
}

std::vector<SerialPortEntry> serialPortEntries(const QStringList &portNames)
{
    std::vector<SerialPortEntry> entries;
    for (const QString &name : portNames) {
        QString digits = name;
        Util::keepDigits(digits);
        bool ok = false;
        const int number = digits.toInt(&ok, 10);
        if (ok && number > 0)
            entries.push_back({ name, number });
    }
    return entries;
}

std::vector<SerialPortEntry> serialPortList()
{
    // The configuration keeps "COM<n>"; the platform layer names the devices behind them.
    QStringList devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        devices.append(info.systemLocation());
    return serialPortEntries(Platform::comPortNames(devices));
}

uint32_t ipv4Value(const QString &address)
{
    bool ok = false;
    const QHostAddress host(address);
    const quint32 value = host.toIPv4Address(&ok);
    return ok ? value : 0;
}

} // namespace Tvl::Widgets
