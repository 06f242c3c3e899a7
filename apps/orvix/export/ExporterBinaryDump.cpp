/*
 * Copies the payload of each packet from a selected device to the output, with an optional text
 * header before it and CR LF after it. prepare() has to run first: it loads the framing options
 * and the device table that the header texts are looked up in. Packets are then handled one by
 * one, with no state carried between them.
 */
#include "export/ExporterBinaryDump.h"

#include "export/ExportPacket.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "util/TimeConversion.h"

#include <QDateTime>

namespace GenericExport {

ExporterBinaryDump::ExporterBinaryDump() = default;
ExporterBinaryDump::~ExporterBinaryDump() = default;

int ExporterBinaryDump::formatId() const
{
    return ExportSettings::FormatBinaryDump;
}

QString ExporterBinaryDump::formatName() const
{
    return QStringLiteral("Binary Dump");
}

QString ExporterBinaryDump::fileExtension(const QString &) const
{
    return QStringLiteral("bin");
}

void ExporterBinaryDump::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const ExportSettings &settings)
{
    m_settings = settings;
    m_dump.fromMap(settings.AdvancedSettings);
    // Cleared so that devices of an earlier configuration do not linger. The port text is stored
    // first and the name second.
    m_devices.clear();
    for (const auto &entry : configuration.devices.getDevices())
        m_devices[entry.first]
            = { entry.second.getPortProperties().toDisplayString(), entry.second.getName() };
}

// An unknown device or field id gives an empty text. The caller still adds the separator, so later
// columns keep their place.
QString ExporterBinaryDump::fieldText(int id, const ExportPacket &packet) const
{
    const auto device = m_devices.find(packet.deviceId);
    const QDateTime time = Tvl::Util::qDateTimeFromSeconds(packet.time);
    switch (id) {
    case ExporterBinaryDumpSettings::FieldDate:
        return time.date().toString(m_dump.HeaderDateFormat);
    case ExporterBinaryDumpSettings::FieldTime:
        return time.time().toString(m_dump.HeaderTimeFormat);
    case ExporterBinaryDumpSettings::FieldDeviceName:
        return device != m_devices.end() ? device->second.second : QString();
    case ExporterBinaryDumpSettings::FieldPortName:
        return device != m_devices.end() ? device->second.first : QString();
    case ExporterBinaryDumpSettings::FieldByteCount:
        return QString::number(packet.payloadLength);
    default:
        return QString();
    }
}

bool ExporterBinaryDump::writeRawPacket(QIODevice *output, const ExportPacket &packet)
{
    // With no devices selected, nothing is written.
    if (output == nullptr || m_settings.SelectedDevices.count(packet.deviceId) == 0)
        return false;
    if (m_dump.AddHeader) {
        QString line;
        // With "," as separator, the fields name, port and byte count give "Sonar,COM1,100,". No
        // line break is added, so the payload follows the last separator directly.
        for (int id : m_dump.Fields)
            line += fieldText(id, packet) + m_dump.Separator;
        if (!line.isEmpty())
            writeAll(output, line.toLatin1());
    }
    const bool written = writeAll(output, packet.payload, packet.payloadLength);
    if (m_dump.AddCRLFFooter)
        writeAll(output, "\r\n", 2);
    // Reports the payload write only; the header and footer do not affect the count of exported
    // records.
    return written;
}

} // namespace GenericExport
