#include "TimeMessageNames.h"

#include "decode/formats/PositionOutputEncoder.h"

#include <QCoreApplication>

using Tvl::Decode::Fmt::PositionOutputEncoder;

namespace TimeMessageNames {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TimeOutput", text);
}

} // namespace

QString onlineName(int messageId)
{
    switch (messageId) {
    case PositionOutputEncoder::formatZda:
        return QStringLiteral("NMEA ZDA");
    case PositionOutputEncoder::formatGga:
        return QStringLiteral("NMEA GGA");
    case PositionOutputEncoder::formatRmc:
        return QStringLiteral("NMEA RMC");
    case PositionOutputEncoder::formatTrimbleTime:
        return QStringLiteral("Trimble UTC");
    case PositionOutputEncoder::formatResonTime:
        return QStringLiteral("Reson 8K UTC");
    default:
        return QStringLiteral("????");
    }
}

QString setupName(int messageId)
{
    switch (messageId) {
    case PositionOutputEncoder::formatTrimbleTime:
        return QStringLiteral("Trimble ASCII Timetag");
    case PositionOutputEncoder::formatResonTime:
        return QStringLiteral("Reson Seabat 8000 Time");
    default:
        return onlineName(messageId);
    }
}

QString information(int messageId)
{
    switch (messageId) {
    case PositionOutputEncoder::formatGga:
        return tr("Standard NMEA GGA Position with time only.");
    case PositionOutputEncoder::formatRmc:
        return tr("Standard NMEA RMC Position with date and time.");
    case PositionOutputEncoder::formatZda:
        return tr("Standard NMEA ZDA Date and time.");
    case PositionOutputEncoder::formatTrimbleTime:
        return tr("Trimble UTC Message. By default this message is sent 0.5s before the pulse, "
                  "providing the time of the NEXT pulse.");
    case PositionOutputEncoder::formatResonTime:
        return tr("Reson UTC Message. Used to synchronize clock of Seabat 8000 topside, uses "
                  "milliseconds");
    default:
        return QStringLiteral("???");
    }
}

} // namespace TimeMessageNames
