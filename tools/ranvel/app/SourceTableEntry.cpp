#include "ranvel/app/SourceTableEntry.h"

#include "util/CNumber.h"

#include <QStringList>

SourceTableEntry SourceTableEntry::fromLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(';'));
    if (parts.size() < 18)
        return SourceTableEntry();
    SourceTableEntry entry;
    const QString &kind = parts[0];
    if (kind == QLatin1String("STR"))
        entry.recordType = 1;
    else if (kind == QLatin1String("CAS"))
        entry.recordType = 2;
    else if (kind == QLatin1String("NET"))
        entry.recordType = 3;
    else
        return SourceTableEntry();
    entry.mountpoint = parts[1];
    entry.identifier = parts[2];
    entry.format = parts[3];
    entry.formatDetails = parts[4];
    entry.carrier = parts[5].toInt();
    entry.navSystem = parts[6];
    entry.network = parts[7];
    entry.country = parts[8];
    entry.latitude = Tvl::Util::cDouble(parts[9]);
    entry.longitude = Tvl::Util::cDouble(parts[10]);
    entry.nmea = parts[11].toInt() != 0;
    entry.networkSolution = parts[12].toInt() != 0;
    entry.generator = parts[13];
    entry.compression = parts[14];
    entry.authentication = parts[15];
    entry.freeOfCharge = parts[16] == QLatin1String("NO") || parts[16] == QLatin1String("N");
    entry.bitrate = parts[17].toInt();
    return entry;
}

QString SourceTableEntry::solutionText() const
{
    switch (carrier) {
    case 0:
        return QStringLiteral("DGPS");
    case 1:
    case 2:
        return QStringLiteral("RTK");
    default:
        return QString();
    }
}

QString SourceTableEntry::displayText() const
{
    const QString kind = networkSolution
        ? QStringLiteral("[VRS] ")
        : QStringLiteral("[") + solutionText() + QStringLiteral("]");
    return kind + QLatin1Char(' ') + identifier + QLatin1Char('/') + navSystem;
}
