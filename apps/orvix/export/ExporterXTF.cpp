/*
 * Turns decoded survey items into XTF packets behind a file header that is built late, from the
 * first packet with a usable time. prepare copies the systems and offsets, beginFile decides
 * whether the header is due again, and writeRawPacket writes the header before it passes items on
 * by system. The day start, the channel map and the heading track are shared between these steps.
 * The header stays in memory because the first trace of a sub-bottom channel completes its entry
 * and has the header written again.
 */
#include "export/ExporterXTF.h"

#include "export/ExportPacket.h"
#include "export/XtfPackets.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "util/ByteWriter.h"

#include <QFileInfo>
#include <QIODevice>

#include <cmath>
#include <cstring>

namespace GenericExport {

namespace {

// The name field covers bytes 100 to 163 and ends right before the value that buildHeader writes
// at 164.
constexpr int fileNameOffset = 100;
constexpr int fileNameSize = 64;
constexpr int channelNameOffset = 12;
constexpr int channelNameSize = 16;
constexpr int dataKindSingleBeam = 5;
constexpr int dataKindTrace = 6;

// Leaves the target untouched when the lookup gives no system of type T, which is why prepare
// resets its members first.
template <typename T> bool copySystem(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    int id, T &target)
{
    const auto *system = dynamic_cast<const T *>(configuration.getSystem(id));
    if (system == nullptr)
        return false;
    target = *system;
    return true;
}

} // namespace

ExporterXTF::ExporterXTF(const QVariantMap &advanced)
{
    m_xtf.fromMap(advanced);
}

ExporterXTF::~ExporterXTF() = default;

int ExporterXTF::formatId() const
{
    return ExportSettings::FormatXTF;
}

QString ExporterXTF::formatName() const
{
    return QStringLiteral("XTF Export");
}

QString ExporterXTF::fileExtension(const QString &) const
{
    return QStringLiteral("XTF");
}

bool ExporterXTF::forcesRunInOut() const
{
    return true;
}

bool ExporterXTF::wantsDecodedItems() const
{
    return true;
}

void ExporterXTF::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const ExportSettings &settings)
{
    m_settings = settings;
    m_configuration = configuration;
    m_mru = Tvl::SurveyConfig::SystemMotion();
    m_gyro = Tvl::SurveyConfig::SystemMotion();
    m_positioning = Tvl::SurveyConfig::SystemPositioning();
    copySystem(configuration, m_xtf.MruSystemID, m_mru);
    copySystem(configuration, m_xtf.GyroSystemID, m_gyro);
    const bool hasPositioning = copySystem(configuration, m_xtf.PosSysID, m_positioning);

    // The order is that of the ten floats in the header. The values reach the file only through
    // buildHeader, so prepare has to run before the header is built.
    std::fill(std::begin(m_offsets), std::end(m_offsets), 0.0);
    if (hasPositioning) {
        if (const auto *location = configuration.getOffsetLocation(m_positioning.getOffsetId())) {
            m_offsets[0] = location->getForward();
            m_offsets[1] = location->getStarboard();
            m_offsets[2] = location->getDown();
        }
    }
    m_offsets[3] = m_gyro.getHeadingCMinusO();
    if (const auto *location = configuration.getOffsetLocation(m_mru.getOffsetId())) {
        // Without a chosen motion system m_mru is a default object, and its offset id must not
        // bring in an unrelated location.
        if (configuration.getSystem(m_xtf.MruSystemID) != nullptr) {
            m_offsets[4] = location->getForward();
            m_offsets[5] = location->getStarboard();
            m_offsets[6] = location->getDown();
        }
    }
    m_offsets[7] = m_mru.getMisAlignment();
    m_offsets[8] = m_mru.getPitchCMinusO();
    m_offsets[9] = m_mru.getRollCMinusO();
}

void ExporterXTF::beginFile(
    QIODevice *, const QString &inputPath, const Tvl::SurveyConfig::SurveyConfiguration &, int)
{
    // A header that exists already is kept for the next input and only its name field changes
    // here, for example to line.01 for line.01.raw. While it is still empty, buildHeader sets the
    // name later from m_inputPath.
    m_inputPath = inputPath;
    if (!m_header.isEmpty())
        XtfPackets::putText(
            m_header, fileNameOffset, fileNameSize, QFileInfo(inputPath).completeBaseName());
    // In one output file the header leads only once.
    if (!(m_settings.ExportToSingleFile && m_headerWritten))
        m_headerWritten = false;
}

// Entries start at byte 256; those past ChannelsInHeader continue at the start of a second
// header-sized block, which addChannel must have appended before. The pointer goes stale once
// m_header is resized.
char *ExporterXTF::channelSlot(int index)
{
    if (index < XtfPackets::ChannelsInHeader)
        return m_header.data() + 256 + index * XtfPackets::ChannelInfoSize;
    return m_header.data() + XtfPackets::FileHeaderSize
        + (index - XtfPackets::ChannelsInHeader) * XtfPackets::ChannelInfoSize;
}

QByteArray ExporterXTF::channelInfo(int kind, int index, int systemId) const
{
    QByteArray info(XtfPackets::ChannelInfoSize, '\0');
    Tvl::Util::ByteWriter writer(info);
    const Tvl::SurveyConfig::SystemBase *system = m_configuration.getSystem(systemId);
    if (kind == KindMultibeam) {
        const auto *mbe = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system);
        if (mbe == nullptr || mbe->getTransducerCount() < 1)
            return QByteArray(); // the slot stays zero-filled
        const Tvl::SurveyConfig::TransducerSetup &head = mbe->getTransducer(0);
        const auto angles = head.getMountingAngles();
        const auto *location = m_configuration.getOffsetLocation(head.getTxOffsetId());
        writer.u8(3);
        writer.u8(static_cast<quint8>(index));
        writer.u16(1);
        writer.u16(1);
        writer.u16(2);
        XtfPackets::putText(info, channelNameOffset, channelNameSize, mbe->getName());
        writer.seek(28);
        writer.f32(5.0F);
        writer.seek(48);
        writer.f32(location != nullptr ? static_cast<float>(location->getStarboard()) : 0.0F);
        writer.f32(location != nullptr ? static_cast<float>(location->getForward()) : 0.0F);
        writer.f32(location != nullptr ? static_cast<float>(location->getDown()) : 0.0F);
        writer.f32(static_cast<float>(angles.heading));
        writer.f32(static_cast<float>(angles.pitch));
        writer.f32(static_cast<float>(angles.roll));
        return info;
    }
    const auto *sbe = dynamic_cast<const Tvl::SurveyConfig::SystemSbe *>(system);
    if (sbe == nullptr)
        return QByteArray();
    const auto *location = m_configuration.getOffsetLocation(sbe->getOffsetId());
    const bool nadir = sbe->getCalculationMode() == Tvl::SurveyConfig::SystemSbe::CalculationNadir;
    writer.u8(kind == KindSubBottom ? 0 : 3);
    writer.u8(0);
    writer.u16(1);
    // For a sub-bottom channel this value and the next are provisional; fillTraceDetails
    // overwrites bytes 4 to 7 from the first trace.
    writer.u16(0);
    writer.u16(2);
    XtfPackets::putText(
        info, channelNameOffset, channelNameSize, QStringLiteral("SBP-") + sbe->getName());
    writer.seek(48);
    writer.f32(location != nullptr ? static_cast<float>(location->getStarboard()) : 0.0F);
    writer.f32(location != nullptr ? static_cast<float>(location->getForward()) : 0.0F);
    writer.f32(location != nullptr ? static_cast<float>(location->getDown()) : 0.0F);
    writer.f32(0.0F);
    writer.f32(nadir ? 0.0F : static_cast<float>(sbe->getPitchOffset()));
    writer.f32(nadir ? 0.0F : static_cast<float>(sbe->getRollOffset()));
    return info;
}

// Numbers a channel by how many exist already, so the key must be new: a repeated key would
// replace its entry and leave the same number for the next channel.
void ExporterXTF::addChannel(int key, int kind, int systemId)
{
    const int index = static_cast<int>(m_channels.size());
    Channel channel;
    channel.subChannel = index;
    channel.kind = kind;
    m_channels[key] = channel;
    // Grows by one whole block, once, when a channel no longer fits. This has to come before
    // channelSlot, which would otherwise point past the end.
    if (index >= XtfPackets::ChannelsInHeader
        && m_header.size() < 2 * XtfPackets::FileHeaderSize)
        m_header.append(QByteArray(XtfPackets::FileHeaderSize, '\0'));
    const QByteArray info = channelInfo(kind, index, systemId);
    // An empty entry leaves the slot zero, yet the channel keeps its number and is counted.
    if (!info.isEmpty())
        std::memcpy(channelSlot(index), info.constData(), static_cast<std::size_t>(info.size()));
}

void ExporterXTF::buildHeader(double time)
{
    // Time 0 means that no usable time was found. The header stays empty, so the next packet tries
    // again.
    if (time == 0.0)
        return;
    // Start of the day in seconds: 100000 / 86400 is about 1.157, floored to 1, which gives 86400.
    m_dayStart = std::floor(time / 86400.0) * 86400.0;
    m_dayStartValid = true;
    m_header = QByteArray(XtfPackets::FileHeaderSize, '\0');
    Tvl::Util::ByteWriter writer(m_header);
    writer.u8(123);
    writer.u8(202);
    writer.write("Tarvelin", 8);
    writer.write("223", 3);
    XtfPackets::putText(
        m_header, fileNameOffset, fileNameSize, QFileInfo(m_inputPath).completeBaseName());
    writer.seek(164);
    writer.u16(3);
    writer.seek(182);
    writer.write("Geographic", 10);
    // Ten 4-byte floats from byte 216 end at 256, exactly where the first channel entry begins.
    writer.seek(216);
    for (double offset : m_offsets)
        writer.f32(static_cast<float>(offset));

    // Channels in header order: multibeam heads, single-beam channels, sub-bottom channels.
    m_channels.clear();
    // The counts are known only after the channels are added, so a seek back writes them last.
    // With multibeam 5 and echosounder 12 exporting soundings and traces, the keys 5, 12 and -12
    // get the numbers 0, 1 and 2, which makes two bathymetry channels and one sonar channel.
    int bathymetry = 0;
    int sonar = 0;
    if (m_xtf.ExportMbe) {
        for (int id : { m_xtf.MbeSystemID1, m_xtf.MbeSystemID2 })
            if (id != 0 && m_channels.count(id) == 0) {
                addChannel(id, KindMultibeam, id);
                ++bathymetry;
            }
    }
    const int sbeIds[] = { m_xtf.SbeSystemID1, m_xtf.SbeSystemID2, m_xtf.SbeSystemID3 };
    if (m_xtf.ExportSbe) {
        for (int id : sbeIds)
            if (id != 0 && m_channels.count(id) == 0) {
                addChannel(id, KindSingleBeam, id);
                ++bathymetry;
            }
    }
    if (m_xtf.ExportSbp) {
        for (int id : sbeIds) {
            const auto *sbe
                = dynamic_cast<const Tvl::SurveyConfig::SystemSbe *>(m_configuration.getSystem(id));
            // The negative key lets an echosounder already listed for soundings get a second
            // channel, while an id set twice still gets only one here.
            if (id != 0 && sbe != nullptr && sbe->isTraceEnabled() && m_channels.count(-id) == 0) {
                addChannel(-id, KindSubBottom, id);
                ++sonar;
            }
        }
    }
    writer.seek(166);
    writer.u16(static_cast<quint16>(sonar));
    writer.u16(static_cast<quint16>(bathymetry));
}

bool ExporterXTF::writeAttitude(QIODevice *output, const Tvl::Data::IData &item)
{
    const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(&item);
    if (motion == nullptr)
        return false;
    const double time = motion->getTime();
    // The heading comes from the track of gyro items, not from this motion item. A sample with no
    // heading available is dropped, not held back for later.
    const std::optional<double> heading = m_headings.headingAt(time);
    if (!heading)
        return false;
    const double pitch = m_mru.hasPitchUnitScale() ? motion->getPitch() : -motion->getPitch();
    const double roll = m_mru.hasRollUnitScale() ? motion->getRoll() : -motion->getRoll();
    const double heave = m_mru.hasHeaveUnitScale() ? motion->getHeave() : -motion->getHeave();
    return writeAll(output, XtfPackets::attitude(pitch, roll, heave, *heading, time, m_dayStart));
}

void ExporterXTF::fillTraceDetails(
    QIODevice *output, Channel &channel, const Tvl::Data::RawDataSbp &trace)
{
    char *slot = channelSlot(channel.subChannel);
    // Works on a copy of the entry and puts it back, so the fields set by channelInfo, such as
    // name and place, survive.
    QByteArray info(slot, XtfPackets::ChannelInfoSize);
    Tvl::Util::ByteWriter writer(info);
    writer.seek(4);
    writer.u16(trace.isUnipolar() ? 1 : 0);
    writer.u16(static_cast<quint16>(XtfPackets::storedSampleWidth(trace)));
    writer.seek(32);
    writer.f32(static_cast<float>(trace.txFrequency()));
    writer.seek(74);
    writer.u8(XtfPackets::isFloatTrace(trace) ? 5 : 0);
    std::memcpy(slot, info.constData(), static_cast<std::size_t>(info.size()));
    // The details stay in m_header, so the headers of later output files carry them from the
    // start.
    channel.filled = true;
    // The header leads the file: put it there again and come back.
    const qint64 position = output->pos();
    // The header keeps the length it had when first written, so the rewrite covers only header
    // bytes. On a device that can't seek, the file keeps the earlier header.
    if (output->seek(0)) {
        writeAll(output, m_header);
        output->seek(position);
    }
}

bool ExporterXTF::writeSubBottom(
    QIODevice *output, const Tvl::Data::RawDataSbp &trace, int systemId)
{
    const auto channel = m_channels.find(-systemId);
    if (channel == m_channels.end() || trace.samples().empty())
        return false;
    if (!channel->second.filled)
        fillTraceDetails(output, channel->second, trace);
    // Unlike an attitude sample, a trace without a heading is still written, with 0 in its place.
    const double heading = m_headings.headingAt(trace.getTime()).value_or(0.0);
    return writeAll(output,
        XtfPackets::subBottom(trace, channel->second.subChannel, heading, m_dayStart));
}

bool ExporterXTF::writeRawPacket(QIODevice *output, const ExportPacket &packet)
{
    if (output == nullptr)
        return false;
    if (m_header.isEmpty()) {
        // Looks at all items, even those of systems that aren't exported, for the time that fixes
        // the day.
        double earliest = 0.0;
        for (const Tvl::Data::IData_Ptr &item : packet.items)
            if (item != nullptr && (earliest == 0.0 || item->getTime() < earliest))
                earliest = item->getTime();
        buildHeader(earliest);
    }
    if (!m_dayStartValid)
        return false;
    // The header goes out even if no item of this packet is exported; the return value reports
    // data packets only.
    if (!m_headerWritten) {
        writeAll(output, m_header);
        m_headerWritten = true;
    }

    // In the lines below the write stands left of ||, so it runs even when this flag is already
    // true.
    bool written = false;
    for (std::size_t i = 0; i < packet.items.size(); ++i) {
        const qint32 system = packet.systemOf(i);
        const Tvl::Data::IData *item = packet.items[i].get();
        if (system == 0 || item == nullptr)
            continue;
        // Gyro comes before attitude, so a sensor serving as both has its heading in the track
        // before writeAttitude asks for it.
        if (system == m_xtf.GyroSystemID) {
            if (const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(item))
                if (motion->hasHeading())
                    m_headings.add(motion->getTime(), motion->getHeading());
        }
        if (system == m_xtf.MruSystemID)
            written = writeAttitude(output, *item) || written;
        if (system == m_xtf.PosSysID) {
            if (const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item))
                written = writeAll(output, XtfPackets::position(*position, m_dayStart)) || written;
        }
        if (system == m_xtf.MbeSystemID1 || system == m_xtf.MbeSystemID2) {
            if (const auto *ping = dynamic_cast<const Tvl::Data::RawDataMbe *>(item))
                written = writeAll(output,
                              XtfPackets::multibeam(
                                  *ping, system == m_xtf.MbeSystemID1 ? 0 : 1, m_dayStart))
                    || written;
        }
        if (system == m_xtf.SbeSystemID1 || system == m_xtf.SbeSystemID2
            || system == m_xtf.SbeSystemID3) {
            // One echosounder can deliver soundings and traces under the same id; the kind picks
            // the packet type and the channel key, id or minus id.
            if (item->getKind() == dataKindSingleBeam && m_xtf.ExportSbe) {
                if (const auto *sounding = dynamic_cast<const Tvl::Data::RawDataSbe *>(item)) {
                    const auto channel = m_channels.find(system);
                    const int sub = channel != m_channels.end() ? channel->second.subChannel : 0;
                    written = writeAll(output, XtfPackets::singleBeam(*sounding, sub, m_dayStart))
                        || written;
                }
            } else if (item->getKind() == dataKindTrace && m_xtf.ExportSbp) {
                if (const auto *trace = dynamic_cast<const Tvl::Data::RawDataSbp *>(item))
                    written = writeSubBottom(output, *trace, system) || written;
            }
        }
    }
    return written;
}

} // namespace GenericExport
