#include "report/ReportHistoryEntry.h"

#include <QFile>
#include <QTextStream>

ReportHistoryEntry readAsciiReport(const QString &path)
{
    ReportHistoryEntry entry;
    entry.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream stream(&file);
    bool recognised = false;
    int rawFileLine = 0;
    for (int number = 0; !stream.atEnd(); ++number) {
        QString line = stream.readLine();
        if (line.isEmpty())
            continue;
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (number < 3 && !recognised && line.contains(QLatin1String("Corvane")))
            recognised = true;
        if (line.contains(QLatin1String("ADVISED"))) {
            QString copy = line;
            copy.remove(QChar(0x00B0));
            const QStringList fields = copy.split(QLatin1Char(' '));
            if (recognised && fields.size() >= 5) {
                // Numbers as written, never through the locale.
                Tvl::Math::sRotationDef angles;
                angles.roll = fields[2].toDouble();
                angles.pitch = fields[3].toDouble();
                angles.heading = fields[4].toDouble();
                entry.advisedAngles.push_back(angles);
                entry.hasAdvisedAngles = true;
            }
        } else if (line.contains(QLatin1String("RAW FILE LIST"))) {
            rawFileLine = number;
        }
        if (rawFileLine > 0 && number == rawFileLine + 2) {
            const QStringList parts = line.split(QLatin1Char('-'));
            if (parts.size() >= 3) {
                const int day = parts[0].trimmed().toInt();
                const int month = parts[1].trimmed().toInt();
                const int year = parts[2].trimmed().left(4).toInt();
                entry.reportDate = QDateTime(QDate(year, month, day), QTime(0, 0));
            }
        }
        if (number == 3 && !recognised)
            break;
    }
    return entry;
}
