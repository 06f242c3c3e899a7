#include "decode/decoders/DecoderAIS.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTarget.h"
#include "util/NmeaChecksum.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr qint32 kindPosition = 1;
constexpr qint32 kindMotion = 2;
constexpr qint32 kindTarget = 10;
// Marks the target item as filled by AIS.
constexpr qint32 targetSourceAis = 1;
constexpr char lineFeed = '\n';

bool available(double value)
{
    return value != std::numeric_limits<double>::max();
}

bool available(float value)
{
    return value != std::numeric_limits<float>::max();
}

bool carriesPosition(const AISReport &report)
{
    return report.positionData.time != 0.0;
}

bool carriesData(const AISReport &report)
{
    return !report.staticData.name.isEmpty() || carriesPosition(report);
}

Data::RawDataTarget *findTargetItem(const DecodeResult &result)
{
    for (const Data::IData_Ptr &item : result.items) {
        if (item && item->getKind() == kindTarget)
            return static_cast<Data::RawDataTarget *>(item.get());
    }
    return nullptr;
}

} // namespace

DecoderAIS::DecoderAIS() = default;

DecoderAIS::~DecoderAIS() = default;

qint32 DecoderAIS::kind() const
{
    return decoderKind;
}

void DecoderAIS::configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup)
{
    m_systems = setup.slotEntries;
    m_targetsWanted = std::any_of(m_systems.begin(), m_systems.end(),
        [](const DeviceDecodeSetup::SlotEntry &entry) { return entry.rawDataKind == kindTarget; });
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderAIS::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.messageId = recordType;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const qint32 size = packet.bytes ? packet.byteCount : 0;
    qint32 start = 0;
    while (start <= size) {
        qint32 end = start;
        while (end < size && packet.bytes[end] != lineFeed)
            ++end;
        const char *line = packet.bytes ? packet.bytes + start : nullptr;
        const qint32 length = end - start;
        start = end + 1;

        if (m_checksumRequired && !Util::nmeaChecksumOk(QString::fromLatin1(line, length)))
            continue;
        AISReport report = m_parser.parseSentence(line, length, packet.timeTag);
        if (report.staticData.code == 1 && report.staticData.targetId != 0)
            report.staticData = m_classBStatics.merge(report.staticData);
        if (!(report.otherShip || report.ownShip) || report.incomplete || !carriesData(report))
            continue;
        addTargetItem(result, report, packet);
        addPositionItem(result, report, packet);
        addMotionItem(result, report, packet);
    }

    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderAIS::addTargetItem(
    DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const
{
    if (report.ownShip || !report.otherShip || !m_targetsWanted)
        return;
    // A vessel tracked as a positioning system of its own is not shown as a target.
    if (carriesPosition(report) && hasSystem(kindPosition, report.positionData.targetId))
        return;

    Data::RawDataTarget *target = findTargetItem(result);
    if (!target) {
        auto item = std::make_shared<Data::RawDataTarget>(packet.deviceId, 0);
        item->setTargetSource(targetSourceAis);
        item->setTimeTag(packet.timeTag);
        item->setUseTimeTag(true);
        target = item.get();
        result.items.push_back(item);
    }
    if (!report.staticData.name.isEmpty())
        target->staticReports().push_back(report.staticData);
    if (carriesPosition(report))
        target->positionReports().push_back(report.positionData);
}

void DecoderAIS::addPositionItem(
    DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const
{
    const qint32 slot = systemSlot(report, kindPosition);
    const Data::TargetPosition &position = report.positionData;
    if (slot < 0 || !available(position.latitude) || !available(position.longitude))
        return;

    auto item = std::make_shared<Data::RawDataPos>();
    item->getSource() = { packet.deviceId, slot };
    item->setGeographicPosition(position.latitude, position.longitude, 0.0);
    item->clearDecodedTime();
    item->setTimeTag(packet.timeTag);
    item->setPositionMode(position.extraIndex);
    result.items.push_back(item);
}

void DecoderAIS::addMotionItem(
    DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const
{
    const qint32 slot = systemSlot(report, kindMotion);
    if (slot < 0)
        return;

    const Data::TargetPosition &position = report.positionData;
    double heading = 0.0;
    if (available(position.heading))
        heading = position.heading;
    else if (available(position.courseOverGround))
        heading = position.courseOverGround;

    auto item = std::make_shared<Data::RawDataMotion>();
    item->getSource() = { packet.deviceId, slot };
    item->clearDecodedTime();
    item->setTimeTag(packet.timeTag);
    item->setHeading(heading);
    item->setRoll(0.0);
    item->setPitch(0.0);
    item->setHeave(0.0);
    result.items.push_back(item);
}

qint32 DecoderAIS::systemSlot(const AISReport &report, qint32 rawDataKind) const
{
    if (!(report.otherShip || report.ownShip) || !carriesPosition(report)
        || report.positionData.targetId == 0)
        return -1;
    const qint32 slot = report.ownShip ? ownShipSlot : report.positionData.targetId;
    if (!m_systems.empty() && !hasSystem(rawDataKind, slot))
        return -1;
    return slot;
}

bool DecoderAIS::hasSystem(qint32 rawDataKind, qint32 slot) const
{
    const DeviceDecodeSetup::SlotEntry wanted { rawDataKind, slot };
    return std::find(m_systems.begin(), m_systems.end(), wanted) != m_systems.end();
}

} // namespace Tvl::Decode
