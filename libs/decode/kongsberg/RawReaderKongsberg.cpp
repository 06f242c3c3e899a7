#include "decode/kongsberg/RawReaderKongsberg.h"

#include "decode/kongsberg/ConfigReader.h"
#include "decode/kongsberg/KongsbergItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "util/ByteReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tvl::Decode::KongsbergEM {

namespace {

constexpr qint64 lengthFieldSize = 4;
constexpr quint16 littleEndianModelLimit = 5000;

void countSlot(std::map<int, int> &counts, int slot)
{
    ++counts[slot];
}

// Ascending slot ids, stably sorted by count: the last wins, so a tie goes to the highest.
int mostFrequent(const std::map<int, int> &counts)
{
    if (counts.empty())
        return 0;
    std::vector<std::pair<int, int>> pairs(counts.begin(), counts.end());
    std::stable_sort(pairs.begin(), pairs.end(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    return pairs.back().first;
}

// The system of that kind on that slot in the first vehicle, or null.
SurveyConfig::SystemBase *systemOnSlot(SurveyConfig::Vehicle &vehicle, int32_t kind, int slot)
{
    for (const auto &system : vehicle.getSystems())
        if (system->getKind() == kind && system->getSlotId() == slot)
            return system.get();
    return nullptr;
}

} // namespace

RawReaderKongsberg::RawReaderKongsberg() = default;

RawReaderKongsberg::~RawReaderKongsberg() = default;

qint64 RawReaderKongsberg::datagramLengthAt(const char *at, qint64 remaining)
{
    if (remaining < lengthFieldSize)
        return -1;
    bool bigEndian = false;
    if (remaining >= lengthFieldSize + 4) {
        const quint16 model = quint16(quint8(at[6]) | quint8(at[7]) << 8);
        bigEndian = model > littleEndianModelLimit;
    }
    Util::ByteReader reader(
        at, lengthFieldSize, bigEndian ? QSysInfo::BigEndian : QSysInfo::LittleEndian);
    return qint64(reader.u32());
}

bool RawReaderKongsberg::scanInstallation()
{
    bool installationFound = false;
    bool profileFound = false;
    bool serialFound = false;
    const char *begin = data();
    const qint64 size = this->size();
    while (m_cursor < size && !(installationFound && profileFound && serialFound)) {
        const qint64 length = datagramLengthAt(begin + m_cursor, size - m_cursor);
        if (length < 0 || length > size - m_cursor - lengthFieldSize)
            break;
        const char *datagram = begin + m_cursor + lengthFieldSize;
        if (m_parser.parseAllDatagram(datagram, length)) {
            if (m_parser.datagramType == 'I') {
                m_installation.installationText = m_parser.installationText;
                m_installation.serialNumber = m_parser.serialNumber;
                m_installation.secondSerialNumber = int(m_parser.secondHeadSerial);
                m_installation.model = m_parser.modelNumber;
                installationFound = true;
                serialFound = m_installation.serialNumber != 0;
            } else if (m_parser.datagramType == 'U') {
                m_installation.profileId = int(m_parser.svpCounter);
                m_installation.profileTime = m_parser.svpTime;
                m_installation.profile = m_parser.svpPoints;
                profileFound = true;
            } else if (!serialFound) {
                m_installation.serialNumber = m_parser.serialNumber;
                serialFound = m_installation.serialNumber != 0;
            }
        }
        m_cursor += lengthFieldSize + length;
    }
    return installationFound && profileFound && serialFound;
}

void RawReaderKongsberg::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusEnd;
    if (!isOpen())
        return;
    const qint64 size = this->size();
    if (size - m_cursor <= lengthFieldSize)
        return;
    const char *begin = data();
    const qint64 length = datagramLengthAt(begin + m_cursor, size - m_cursor);
    if (length < 0 || length > size - m_cursor - lengthFieldSize) {
        // The zeros after a cut, which may read without a fault, end the file too.
        endsWhole();
        return;
    }
    m_cursor += lengthFieldSize;
    const char *datagram = begin + m_cursor;
    result.status = RawReadResult::StatusRecord;
    result.offset = m_cursor;
    result.length = length;
    result.recordType = length > 1 ? quint8(datagram[1]) : 0;
    m_cursor += length;

    switch (result.recordType) {
    case 'N':
    case 'f':
    case 'l':
        if (m_parser.parseAllDatagram(datagram, length))
            result.items.push_back(std::make_shared<Data::RawDataMbe>(m_parser.ping));
        break;
    case 'A':
        if (m_parser.parseAllDatagram(datagram, length))
            addAttitude(result);
        break;
    case 'H':
        if (m_parser.parseAllDatagram(datagram, length))
            addHeadings(result);
        break;
    case 'P':
        if (m_parser.parseAllDatagram(datagram, length))
            addPosition(result);
        break;
    default:
        break;
    }
    if (!datagramIntact(result.offset - lengthFieldSize, lengthFieldSize + length)) {
        result = RawReadResult();
        result.status = RawReadResult::StatusEnd;
        return;
    }
    const char type = char(result.recordType);
    const bool printable = type > ' ' && type < 127;
    // The depth datagrams of every EM generation, of which only some are read.
    const bool pingType = QByteArrayLiteral("DXNflFe").contains(type);
    m_summary.addRecord(printable ? QString(QLatin1Char(type)) : QString::number(result.recordType),
        result.items, pingType);
}

void RawReaderKongsberg::addAttitude(RawReadResult &result)
{
    AttitudeSample previous;
    for (const AttitudeSample &sample : m_parser.attitude) {
        if (sameAttitude(sample, previous, true))
            continue;
        const int slot = ConfigReader::motionSlotBase + int(sample.sensorNumber);
        result.items.push_back(motionItem(sample, 0, slot, false));
        previous = sample;
        if (sample.rollValid || sample.pitchValid)
            countSlot(m_pitchRollCounts, slot);
        if (sample.headingValid)
            countSlot(m_headingCounts, slot);
    }
}

void RawReaderKongsberg::addHeadings(RawReadResult &result)
{
    for (const AttitudeSample &sample : m_parser.attitude) {
        result.items.push_back(motionItem(sample, 0, ConfigReader::headingSlot, true));
        if (sample.headingValid)
            countSlot(m_headingCounts, ConfigReader::headingSlot);
    }
}

void RawReaderKongsberg::addPosition(RawReadResult &result)
{
    const int slot = ConfigReader::positionSlotBase + m_parser.positionSystem;
    result.items.push_back(positionItem(m_parser, 0, slot));
    if (m_parser.positionActive)
        countSlot(m_positionCounts, slot);
}

int RawReaderKongsberg::activeMotionSlotId(bool pitchRoll) const
{
    return mostFrequent(pitchRoll ? m_pitchRollCounts : m_headingCounts);
}

int RawReaderKongsberg::activePositionSlotId() const
{
    return mostFrequent(m_positionCounts);
}

void RawReaderKongsberg::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    using namespace SurveyConfig;
    const ConfigReader builder(m_installation);
    configuration = builder.buildConfiguration();
    if (configuration->vehicles.isEmpty())
        return;
    Vehicle &vehicle = configuration->vehicles.first();

    if (slotIds) {
        for (const auto &system : vehicle.getSystems()) {
            auto *multibeam = dynamic_cast<SystemMultibeam *>(system.get());
            if (!multibeam || multibeam->getTransducerCount() < 2)
                continue;
            const int first = multibeam->getTransducer(0).getSlotId();
            const int second = multibeam->getTransducer(1).getSlotId();
            if (slotIds->count(first) == 0 && slotIds->count(second) != 0) {
                std::swap(multibeam->getTransducer(0), multibeam->getTransducer(1));
                ObservationDefList &observations = multibeam->getObservations();
                if (observations.size() > 1)
                    observations.swapItemsAt(0, 1);
            }
        }
        vehicle.getSystems().keepSystemsWithSlotIds(
            std::set<int32_t>(slotIds->begin(), slotIds->end()));
    }

    ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1);
    if (!settings)
        return;
    if (vehicle.getSystems().countSystemsOfKind(SystemKindMotion) > 1) {
        SystemBase *pitchRoll = systemOnSlot(vehicle, SystemKindMotion, activeMotionSlotId(true));
        if (pitchRoll && pitchRoll->getId() != 0) {
            pitchRoll->setName(pitchRoll->getName() + QStringLiteral("[active]"));
            settings->positioning.PitchRollSystemID = pitchRoll->getId();
        }
        SystemBase *heading = systemOnSlot(vehicle, SystemKindMotion, activeMotionSlotId(false));
        if (heading && heading->getId() != 0) {
            if (heading != pitchRoll)
                heading->setName(heading->getName() + QStringLiteral("[active]"));
            settings->positioning.HeadingSystemID = heading->getId();
        }
    }
    if (vehicle.getSystems().countSystemsOfKind(SystemKindPosition) > 1) {
        SystemBase *position = systemOnSlot(vehicle, SystemKindPosition, activePositionSlotId());
        if (position && position->getId() != 0) {
            position->setName(position->getName() + QStringLiteral("[active]"));
            settings->positioning.PositionSystemID = position->getId();
        }
    }
    settings->height.ManualDraft = -builder.waterLineZ();
    configuration->computationSettings.push_back(*settings);
}

} // namespace Tvl::Decode::KongsbergEM
