/*
 * Passes recorded Echotrac payloads through unchanged, each behind a header built from the packet
 * time and payload length. The settings copied in prepare hold the device selection, so prepare
 * has to run before writeRawPacket.
 */
#include "export/ExporterOdomDSO.h"

#include "export/ExportPacket.h"

#include "util/ByteWriter.h"
#include "util/TimeConversion.h"

#include <QDateTime>

namespace GenericExport {

ExporterOdomDSO::ExporterOdomDSO() = default;
ExporterOdomDSO::~ExporterOdomDSO() = default;

int ExporterOdomDSO::formatId() const
{
    return ExportSettings::FormatOdomDSO;
}

QString ExporterOdomDSO::formatName() const
{
    return QStringLiteral("Teledyne Odom eChart DSO");
}

QString ExporterOdomDSO::fileExtension(const QString &) const
{
    return QStringLiteral("dso");
}

bool ExporterOdomDSO::forcesRunInOut() const
{
    return true;
}

void ExporterOdomDSO::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &, const ExportSettings &settings)
{
    m_settings = settings;
}

QByteArray ExporterOdomDSO::recordHeader(double time, int payloadLength)
{
    const QDate date = Tvl::Util::qDateTimeFromSeconds(time).date();
    // The reader takes only the date; the time of day is a fixed text.
    const QByteArray text = QStringLiteral("%1.%2.%3 05.42.40.900")
                                .arg(date.day(), 2, 10, QLatin1Char('0'))
                                .arg(date.month(), 2, 10, QLatin1Char('0'))
                                .arg(date.year(), 4, 10, QLatin1Char('0'))
                                .toLatin1()
                                .left(23);
    // The text starts at byte 4 and the length field at byte 28, so 23 characters fill bytes 4 to
    // 26 and byte 27 stays zero. The cut above keeps that limit even when a year needs more than
    // four digits.
    QByteArray header(HeaderSize, '\0');
    Tvl::Util::ByteWriter writer(header);
    writer.i32(1);
    writer.write(text);
    writer.seek(28);
    writer.i32(payloadLength);
    return header;
}

bool ExporterOdomDSO::writeRawPacket(QIODevice *output, const ExportPacket &packet)
{
    if (output == nullptr || packet.decoderKind != EchotracDecoderKind
        || m_settings.SelectedDevices.count(packet.deviceId) == 0)
        return false;
    // Both writes run even if the first one fails; the result is true only when both succeed.
    const bool header = writeAll(output, recordHeader(packet.time, packet.payloadLength));
    const bool payload = writeAll(output, packet.payload, packet.payloadLength);
    return header && payload;
}

} // namespace GenericExport
