#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace Testing {

// What GDAL's own ogrinfo (gdal-bin) lists of every feature of a file; empty, with a test
// failure, when it cannot run.
inline QString ogrInfo(const QString &path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "ogrinfo (gdal-bin) is not installed";
        return QString();
    }
    QProcess process;
    process.start(
        program, { QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-q"), path });
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The geometry lines of an ogrinfo listing, such as "POINT Z (1 2 3)", in feature order.
inline QStringList ogrGeometries(const QString &listing)
{
    static const QRegularExpression geometry(
        QStringLiteral("^\\s+((POINT|LINESTRING|POLYGON|MULTI\\w+)( Z)? (\\(.*\\)|EMPTY))$"),
        QRegularExpression::MultilineOption);
    QStringList result;
    auto it = geometry.globalMatch(listing);
    while (it.hasNext())
        result << it.next().captured(1);
    return result;
}

// The values of one attribute or of "Style" in feature order.
inline QStringList ogrValues(const QString &listing, const QString &name)
{
    const QRegularExpression value(QStringLiteral("^\\s+") + QRegularExpression::escape(name)
            + QStringLiteral("(?: \\(\\w+\\))? = (.*)$"),
        QRegularExpression::MultilineOption);
    QStringList result;
    auto it = value.globalMatch(listing);
    while (it.hasNext())
        result << it.next().captured(1);
    return result;
}

} // namespace Testing
