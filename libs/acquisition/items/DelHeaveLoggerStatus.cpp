#include "acquisition/items/DelHeaveLoggerStatus.h"

#include <QDataStream>
#include <QFileInfo>

#include <iterator>

namespace Tvl::OrvixShared
{

namespace
{

constexpr qint32 streamVersion = 1;

// The size in the largest unit that keeps it at least 1, in single precision.
QString byteSizeText(qint64 bytes)
{
    static const char *const units[] = { "bytes", "KB", "MB", "GB", "TB" };
    float size = float(quint64(bytes));
    std::size_t unit = 0;
    while (size >= 1024.0f && unit + 1 < std::size(units)) {
        size *= 1.0f / 1024.0f;
        ++unit;
    }
    return QString::number(double(size), 'f', 2) + QLatin1Char(' ')
        + QLatin1String(units[unit]);
}

} // namespace

DelHeaveLoggerStatus::~DelHeaveLoggerStatus() = default;

QString DelHeaveLoggerStatus::statusText() const
{
    switch (state) {
    case NotUsed:
        return QStringLiteral("Not Used");
    case Caching:
        if (seconds <= 0)
            return QStringLiteral("Caching Data");
        return QStringLiteral("Caching Data, need ") + QString::number(seconds)
            + QStringLiteral(" more seconds");
    case Storing:
        return QStringLiteral("Storing Data - ") + QFileInfo(file).fileName()
            + QStringLiteral(" (") + byteSizeText(fileSize) + QLatin1Char(')');
    case StoringLast:
        return QStringLiteral("Storing Last Data, need ") + QString::number(seconds)
            + QStringLiteral(" more seconds");
    case Offline:
        return QStringLiteral("Offline");
    default:
        return QStringLiteral("???");
    }
}

qint32 DelHeaveLoggerStatus::getKind() const
{
    return Kind;
}

double DelHeaveLoggerStatus::getTime() const
{
    return time;
}

bool DelHeaveLoggerStatus::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << time << state << seconds << file << fileSize << cachedBytes;
    return stream.status() == QDataStream::Ok;
}

bool DelHeaveLoggerStatus::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion)
        return false;
    stream >> time >> state >> seconds >> file >> fileSize >> cachedBytes;
    return stream.status() == QDataStream::Ok;
}

void DelHeaveLoggerStatus::clear()
{
    *this = DelHeaveLoggerStatus();
}

} // namespace Tvl::OrvixShared
