#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/drivers/DriverSystemCreation.h"
#include "acquisition/drivers/DriverSystemDef.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <memory>
#include <mutex>
#include <vector>

// Parties, configurations and sentences for the tests of the data and the
// driver handling.
namespace DataHandlingTestSupport {

constexpr int waitMs = 10000;
constexpr qint32 positionKind = 1;

// A party that keeps every batch it receives, in order.
class BusRecorder : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    BusRecorder() { messagePipe().attachModuleDefaultKinds(this); }

    void receiveMultiMessage(const Tvl::OrvixShared::OrvixMultiMessage &batch) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batches.push_back(batch);
    }

    // The batches that carry anything but raw data statuses.
    std::vector<Tvl::OrvixShared::OrvixMultiMessage> dataBatches() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Tvl::OrvixShared::OrvixMultiMessage> data;
        for (const auto &batch : m_batches) {
            if (batch.firstKind() != Tvl::OrvixShared::RawDataStatus::Kind)
                data.push_back(batch);
        }
        return data;
    }

    // Every item of the data batches, in order.
    std::vector<Tvl::Data::IData_Ptr> dataItems() const
    {
        std::vector<Tvl::Data::IData_Ptr> items;
        for (const auto &batch : dataBatches())
            items.insert(items.end(), batch.items().begin(), batch.items().end());
        return items;
    }

    std::vector<std::shared_ptr<const Tvl::OrvixShared::RawDataStatus>> statuses() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::shared_ptr<const Tvl::OrvixShared::RawDataStatus>> found;
        for (const auto &batch : m_batches) {
            for (const auto &item : batch.items()) {
                if (auto status
                    = std::dynamic_pointer_cast<const Tvl::OrvixShared::RawDataStatus>(item))
                    found.push_back(status);
            }
        }
        return found;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batches.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Tvl::OrvixShared::OrvixMultiMessage> m_batches;
};

inline std::vector<qint32> kindsOf(const std::vector<Tvl::Data::IData_Ptr> &items)
{
    std::vector<qint32> kinds;
    for (const auto &item : items)
        kinds.push_back(item->getKind());
    return kinds;
}

inline std::shared_ptr<const Tvl::OrvixShared::Message_RawData> rawDataOf(
    const Tvl::Data::IData_Ptr &item)
{
    return std::dynamic_pointer_cast<const Tvl::OrvixShared::Message_RawData>(item);
}

inline Tvl::Data::IRawData_Ptr parsedItemOf(const Tvl::Data::IData_Ptr &item)
{
    const auto parsed = std::dynamic_pointer_cast<const Tvl::OrvixShared::Message_ParsedData>(item);
    return parsed ? parsed->item() : nullptr;
}

// Delivers what was posted to the parties of this thread.
inline void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
}

// The line with "*", its checksum and the line end.
inline QByteArray nmeaLine(const QByteArray &body)
{
    quint8 sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= static_cast<quint8>(body.at(i));
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// A GGA sentence of the UTC time of day of the given whole second.
inline QByteArray ggaAt(qint64 utcSecond)
{
    const QString time
        = QDateTime::fromSecsSinceEpoch(utcSecond, Qt::UTC).toString(QStringLiteral("HHmmss"));
    return nmeaLine(
        "$GPGGA," + time.toLatin1() + ".00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

// A device of the NMEA driver with that port.
inline Tvl::SurveyConfig::Devices::Device nmeaDevice(
    qint32 id, const Tvl::SurveyConfig::Devices::sPortProperties &port)
{
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(id);
    device.setName(QStringLiteral("GNSS %1").arg(id));
    device.setState(1);
    device.setDllName(QStringLiteral("OrvixDrv_NMEA.dll"));
    Tvl::SurveyConfig::Devices::sPortProperties withId = port;
    withId.portId = id;
    device.setPortProperties(withId);
    return device;
}

// A network port of that connection type to that port number on 127.0.0.1.
inline Tvl::SurveyConfig::Devices::sPortProperties loopbackPort(
    qint32 connectionType, quint16 number)
{
    Tvl::SurveyConfig::Devices::sPortProperties port;
    port.connectionType = connectionType;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { number };
    return port;
}

// One vessel; each device gets a positioning system. Answers the system ids
// in device order.
inline std::vector<qint32> addPositionSystems(
    Tvl::SurveyConfig::SurveyConfiguration &configuration, const std::vector<qint32> &deviceIds)
{
    if (configuration.vehicles.isEmpty()) {
        Tvl::SurveyConfig::Vehicle vessel;
        vessel.setId(1);
        vessel.setName(QStringLiteral("Vessel"));
        Tvl::SurveyConfig::addOffsetLocation(
            vessel.getOffsets(), 1, 11, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
        configuration.vehicles.append(vessel);
    }
    Tvl::SurveyConfig::Vehicle &vessel = configuration.vehicles[0];
    std::vector<qint32> systemIds;
    qint32 nextSystemId = configuration.getMaxSystemId();
    for (qint32 deviceId : deviceIds) {
        Tvl::OrvixShared::DriverSystemDef position;
        position.systemKind = 1;
        position.name = QStringLiteral("Position %1").arg(deviceId);
        systemIds.push_back(Tvl::OrvixShared::createSystemFromDefinition(
            vessel, deviceId, nextSystemId, position, 0, QString()));
    }
    return systemIds;
}

// A configuration message of the document.
inline Tvl::OrvixShared::Message_SurveyConfig configurationMessage(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, qint32 changeCounter,
    qint32 changeFlags = Tvl::OrvixShared::Message_SurveyConfig::AllChanged)
{
    QByteArray xml;
    configuration.saveToByteArray(xml);
    return Tvl::OrvixShared::Message_SurveyConfig(
        QStringLiteral("test.xml"), xml, changeCounter, changeFlags);
}

// count consecutive loopback UDP ports, none of them bound right now.
inline quint16 freeUdpPorts(int count)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QUdpSocket first;
        if (!first.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress))
            continue;
        const quint16 base = first.localPort();
        if (base > 65535 - count)
            continue;
        bool free = true;
        for (int i = 1; i < count && free; ++i) {
            QUdpSocket next;
            free = next.bind(QHostAddress::LocalHost, static_cast<quint16>(base + i),
                QAbstractSocket::DontShareAddress);
        }
        if (free)
            return base;
    }
    return 0;
}

// Whether a socket is bound to the UDP port, from the system's socket tables. Datagrams sent
// before Orvix's port thread has bound its socket are refused by the system, not dropped by
// Orvix, so a sender waits for this. Without the tables (not Linux) the answer is true.
inline bool udpPortIsBound(quint16 port)
{
    bool tableRead = false;
    const QByteArray hexPort = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const char *path : { "/proc/net/udp", "/proc/net/udp6" }) {
        QFile table(QString::fromLatin1(path));
        if (!table.open(QIODevice::ReadOnly))
            continue;
        tableRead = true;
        const QList<QByteArray> rows = table.readAll().split('\n');
        for (int i = 1; i < rows.size(); ++i) {
            const QList<QByteArray> fields = rows[i].simplified().split(' ');
            if (fields.size() > 1 && fields[1].endsWith(hexPort))
                return true;
        }
    }
    return !tableRead;
}

} // namespace DataHandlingTestSupport
