#include "decode/kongsberg/RawReaderKmAll.h"

#include "data/raw/RawDataMotion.h"
#include "decode/kongsberg/ConfigReader.h"
#include "decode/kongsberg/KmAllConfigReader.h"
#include "decode/kongsberg/KongsbergItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

namespace Tvl::Decode::KongsbergEM {

RawReaderKmAll::RawReaderKmAll() = default;

RawReaderKmAll::~RawReaderKmAll() = default;

bool RawReaderKmAll::scanInstallation()
{
    bool installationFound = false;
    bool profileFound = false;
    const char *begin = data();
    const qint64 size = this->size();
    while (size - m_cursor >= kmAllHeaderSize && !(installationFound && profileFound)) {
        const char *datagram = begin + m_cursor;
        const auto [type, length] = kmAllDatagramHeader(datagram, size - m_cursor);
        if (type == 0 || length < kmAllHeaderSize || qint64(length) > size - m_cursor)
            break;
        if (m_parser.parseKmAllDatagram(datagram, length)) {
            if (type == kmAllType("#IIP")) {
                m_installation.installationText = m_parser.installationText;
                m_installation.model = m_parser.modelNumber;
                m_installation.serialNumber = 0;
                m_installation.secondSerialNumber = 1;
                installationFound = true;
            } else if (type == kmAllType("#SVP")) {
                m_installation.profileId = 0;
                m_installation.profileTime = m_parser.svpTime;
                m_installation.profileLatitude = m_parser.svpLatitude;
                m_installation.profileLongitude = m_parser.svpLongitude;
                m_installation.profile = m_parser.svpPoints;
                profileFound = true;
            }
        }
        m_cursor += length;
    }
    return installationFound && profileFound;
}

void RawReaderKmAll::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusEnd;
    if (!isOpen())
        return;
    const qint64 size = this->size();
    if (size - m_cursor <= kmAllHeaderSize)
        return;
    const char *datagram = data() + m_cursor;
    const auto [type, length] = kmAllDatagramHeader(datagram, size - m_cursor);
    // An unrecognised header or a zero length cannot be stepped over.
    if (type == 0 || length < kmAllHeaderSize || qint64(length) > size - m_cursor) {
        // Nor can the zeros after a cut, which may read without a fault.
        endsWhole();
        return;
    }
    result.status = RawReadResult::StatusRecord;
    result.offset = m_cursor;
    result.length = length;
    result.recordType = int(type);
    m_cursor += length;

    if (type == kmAllType("#MRZ")) {
        if (m_parser.parseKmAllDatagram(datagram, length))
            result.items.push_back(std::make_shared<Data::RawDataMbe>(m_parser.ping));
    } else if (type == kmAllType("#SKM")) {
        if (m_parser.parseKmAllDatagram(datagram, length))
            addAttitude(result);
    } else if (type == kmAllType("#SPO")) {
        if (m_parser.parseKmAllDatagram(datagram, length))
            result.items.push_back(positionItem(
                m_parser, 0, ConfigReader::positionSlotBase + m_parser.positionSystem));
    }
    if (!datagramIntact(result.offset, length)) {
        result = RawReadResult();
        result.status = RawReadResult::StatusEnd;
        return;
    }
    m_summary.addRecord(
        QString::fromLatin1(datagram + 4, 4), result.items, type == kmAllType("#MRZ"));
}

void RawReaderKmAll::addAttitude(RawReadResult &result) const
{
    const int slot = ConfigReader::motionSlotBase + m_parser.skmSensorNumber;
    AttitudeSample previous;
    bool first = true;
    for (const AttitudeSample &sample : kmAttitudeSamples(m_parser)) {
        if (!first && sameAttitude(sample, previous, true))
            continue;
        first = false;
        previous = sample;
        result.items.push_back(validMotionItem(sample, 0, slot));
    }
}

void RawReaderKmAll::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    const KmAllConfigReader builder(m_installation);
    configuration = builder.buildConfiguration();
    if (configuration->vehicles.isEmpty())
        return;
    SurveyConfig::Vehicle &vehicle = configuration->vehicles.first();
    if (slotIds)
        vehicle.getSystems().keepSystemsWithSlotIds(
            std::set<int32_t>(slotIds->begin(), slotIds->end()));
    SurveyConfig::ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1);
    if (!settings)
        return;
    settings->height.ManualDraft = -builder.waterLineZ();
    configuration->computationSettings.push_back(*settings);
}

} // namespace Tvl::Decode::KongsbergEM
