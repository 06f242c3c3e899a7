#include "acquisition/items/DelHeaveLoggerStatus.h"

#include "util/NumberText.h"

#include <QDataStream>
#include <QFileInfo>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 streamVersion = 1;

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
        return QStringLiteral("Storing Data - ") + QFileInfo(file).fileName() + QStringLiteral(" (")
            + Util::byteSizeText(fileSize) + QLatin1Char(')');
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
