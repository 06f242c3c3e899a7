#include "OdomMk3Annotation.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>

QString odomMk3AnnotationText(const OdomMk3Settings &settings, const OdomMk3FixContext &fix)
{
    if (!settings.enableAnnotation) {
        return {};
    }
    const bool lineEnd = fix.startOfLine || fix.endOfLine;
    const OdomMk3ItemSet &set = lineEnd ? settings.lineEnds : settings.fixes;
    QString word = fix.startOfLine ? QStringLiteral("SOL")
        : fix.endOfLine            ? QStringLiteral("EOL")
                                   : QStringLiteral("FIX");
    if (set.fixNumber) {
        word += QString::number(fix.fixNumber);
    }
    QStringList entries { word };
    const auto msecs = static_cast<qint64>(std::floor(fix.fixTime * 1000.0 + 0.5));
    QDateTime when = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    if (!settings.useUtc) {
        when = when.toLocalTime();
    }
    const QLocale english = QLocale::c();
    if (set.date) {
        entries << english.toString(when.date(), QStringLiteral("ddd MMM d yyyy"));
    }
    if (set.time) {
        entries << english.toString(when.time(), QStringLiteral("HH:mm:ss"));
    }
    if (set.plannedLineName) {
        entries << fix.plannedLineName;
    }
    if (set.logFileName) {
        entries << fix.logFileName;
    }
    if (set.position) {
        entries << QString::asprintf("E%.2f N%.2f", fix.easting, fix.northing);
    }
    if (set.userText && !set.userTextString.isEmpty()) {
        entries << set.userTextString;
    }
    return entries.size() > 1 ? entries.join(QLatin1Char(' ')) : QString();
}
