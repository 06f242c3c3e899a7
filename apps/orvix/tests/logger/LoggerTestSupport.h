#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/drivers/DriverSystemCreation.h"
#include "acquisition/drivers/DriverSystemDef.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/GridFillSetup.h"
#include "data/raw/RawDataPos.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

// Configurations, raw-data messages and file reading for the logger's tests.
namespace LoggerTestSupport {

// Devices: 1 feeds a position system, 2 a multibeam system, 3 (no systems) records all
// raw data, 4 (no systems) does not.
constexpr qint32 navDevice = 1;
constexpr qint32 sonarDevice = 2;
constexpr qint32 recordAllDevice = 3;
constexpr qint32 plainDevice = 4;

struct TestConfiguration
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    qint32 positionSystem = 0;
    qint32 sonarSystem = 0;
};

inline TestConfiguration makeConfiguration()
{
    using namespace Tvl;
    TestConfiguration made;
    SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    SurveyConfig::addOffsetLocation(vessel.getOffsets(), 1, 11, QStringLiteral("Ref"), 0, 0, 0);
    qint32 nextSystemId = 0;
    OrvixShared::DriverSystemDef position;
    position.systemKind = 1;
    position.name = QStringLiteral("Position");
    made.positionSystem = OrvixShared::createSystemFromDefinition(
        vessel, navDevice, nextSystemId, position, 0, QString());
    OrvixShared::DriverSystemDef sonar;
    sonar.systemKind = 4;
    sonar.name = QStringLiteral("Sonar");
    made.sonarSystem = OrvixShared::createSystemFromDefinition(
        vessel, sonarDevice, nextSystemId, sonar, 0, QString());
    made.configuration.vehicles.append(vessel);
    for (qint32 id : { navDevice, sonarDevice, recordAllDevice, plainDevice }) {
        SurveyConfig::Devices::Device device;
        device.setId(id);
        device.setName(QStringLiteral("Device %1").arg(id));
        device.setState(1);
        SurveyConfig::Devices::sDriverSettings driver = device.getDriverSettings();
        driver.recordAllRawData = id == recordAllDevice;
        device.setDriverSettings(driver);
        made.configuration.devices.insertOrReplace(device);
    }
    return made;
}

inline std::shared_ptr<Tvl::OrvixShared::Message_SurveyConfig> configurationMessage(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    QByteArray xml;
    configuration.saveToByteArray(xml);
    return std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
        QStringLiteral("test.xml"), xml, 1, Tvl::OrvixShared::Message_SurveyConfig::AllChanged);
}

// One packet of the device; items name the systems of their decoded items.
struct PacketPlan
{
    qint32 device = navDevice;
    qint32 loggingClass = 0;
    std::vector<qint32> itemSystems;
    double upTime = 100.0;
    QByteArray bytes = "packet";
    // -1: a decoder (kind 7) when there are items, none (0) without.
    qint32 decoderKind = -1;
    // -1: 1000 + the logging class.
    qint32 messageId = -1;
};

inline std::shared_ptr<Tvl::OrvixShared::Message_RawData> rawMessage(
    const std::vector<PacketPlan> &plans)
{
    using namespace Tvl;
    std::vector<SurveyConfig::Devices::DecodeResult> decoded;
    std::vector<IO::DataMessage_Ptr> packets;
    for (const PacketPlan &plan : plans) {
        SurveyConfig::Devices::DecodeResult result;
        result.messageId = plan.messageId >= 0 ? plan.messageId : 1000 + plan.loggingClass;
        result.decoderKind
            = plan.decoderKind >= 0 ? plan.decoderKind : (plan.itemSystems.empty() ? 0 : 7);
        result.keepFlag = plan.loggingClass;
        for (qint32 system : plan.itemSystems) {
            auto item = std::make_shared<Data::RawDataPos>();
            item->getSource() = { system, 0 };
            result.items.push_back(item);
        }
        decoded.push_back(result);
        packets.push_back(IO::makeDataMessage(plan.device, plan.upTime, 1.7e9 + plan.upTime,
            IO::ByteVector(plan.bytes.begin(), plan.bytes.end())));
    }
    return std::make_shared<OrvixShared::Message_RawData>(decoded, packets);
}

// A navigation packet (position system, logging class 0) with the given bytes.
inline std::shared_ptr<Tvl::OrvixShared::Message_RawData> navMessage(
    qint32 positionSystem, const QByteArray &bytes, double upTime)
{
    return rawMessage({ { navDevice, 0, { positionSystem }, upTime, bytes } });
}

inline std::shared_ptr<Tvl::OrvixShared::Message_RawData> sonarMessage(
    qint32 sonarSystem, const QByteArray &bytes, double upTime)
{
    return rawMessage({ { sonarDevice, 0, { sonarSystem }, upTime, bytes } });
}

// A ping of three beams 1 m apart eastward from (x, y), all at height z.
inline std::shared_ptr<Tvl::Data::PingResult> pingAt(
    double x, double y, double z, qint32 system = 0)
{
    auto ping = std::make_shared<Tvl::Data::PingResult>();
    ping->systemId = system;
    ping->tdEasting = x;
    ping->tdNorthing = y;
    for (int i = 0; i < 3; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = x + i;
        beam.northing = y;
        beam.height = z;
        ping->beams.push_back(beam);
    }
    return ping;
}

// The online grid takes the property of the system's pings into the layer.
inline Tvl::OrvixShared::GridFillEntry fillEntry(qint32 system, qint32 property, qint32 layer)
{
    Tvl::OrvixShared::GridFillEntry entry;
    entry.IDValue = system;
    entry.IDPos = system;
    entry.FillProperty = property;
    entry.LayerIndex = layer;
    return entry;
}

// What a recorded file holds.
struct RecordedFile
{
    Tvl::Decode::TvlFileHeader header;
    std::vector<int> types; // record types in file order
    std::vector<QByteArray> packets; // payloads of the raw packets, in order
    std::vector<int> states; // codes of the state records, in order
    std::vector<int> clocks; // codes of the clock records, in order
    std::vector<int> dataBlockIds; // ids of the data records, in order
    bool complete = false; // every record frame lay inside the file
};

inline RecordedFile readRecordedFile(const QString &path)
{
    using namespace Tvl::Decode;
    RecordedFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    const QByteArray all = in.readAll();
    file.header = TvlFileHeader::decode(all.constData(), all.size());
    qint64 offset = TvlFileHeader::size;
    while (offset < all.size()) {
        TvlRecordFrame frame;
        if (!readTvlRecordFrame(all.constData() + offset, all.size() - offset, frame)
            || frame.length < tvlRecordFrameSize || offset + frame.length > all.size())
            return file;
        const char *record = all.constData() + offset;
        file.types.push_back(frame.type);
        if (frame.type == TvlRecordType::RawPacket)
            file.packets.push_back(
                QByteArray(record + frame.headerSize, int(frame.length - frame.headerSize)));
        if (frame.type == TvlRecordType::State) {
            TvlStateRecord state;
            decodeTvlStateRecord(record, frame.length, state);
            file.states.push_back(state.state);
        }
        if (frame.type == TvlRecordType::Clock) {
            TvlClockHeader clock;
            decodeTvlClockHeader(record, frame.length, clock);
            file.clocks.push_back(clock.event);
        }
        if (frame.type == TvlRecordType::DataBlock) {
            TvlDataBlockHeader block;
            decodeTvlDataBlockHeader(record, frame.length, block);
            file.dataBlockIds.push_back(block.blockId);
        }
        offset += frame.length;
    }
    file.complete = true;
    return file;
}

inline std::vector<QByteArray> bytesList(std::initializer_list<const char *> texts)
{
    std::vector<QByteArray> list;
    for (const char *text : texts)
        list.emplace_back(text);
    return list;
}

// A party that keeps every logger status it receives.
class StatusRecorder : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    StatusRecorder() { messagePipe().attachModuleBroadcastOnly(this); }

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        if (auto status
            = std::dynamic_pointer_cast<const Tvl::Data::LoggerStatus>(message.data())) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_statuses.push_back(status);
        }
    }

    std::vector<std::shared_ptr<const Tvl::Data::LoggerStatus>> statuses() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }
    std::shared_ptr<const Tvl::Data::LoggerStatus> last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses.empty() ? nullptr : m_statuses.back();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<const Tvl::Data::LoggerStatus>> m_statuses;
};

template <class Predicate> bool waitFor(Predicate done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace LoggerTestSupport
