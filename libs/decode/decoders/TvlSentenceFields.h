#pragma once

#include "data/raw/RawDataBase.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Tvl::Decode {

// Field readers shared by the suite's own comma-separated sentences: C-locale numbers that
// read as 0 when they do not convert, and a date and time of day read as UTC.
namespace TvlSentence {

double number(const QString &text);
qint32 integer(const QString &text);
quint32 unsignedInteger(const QString &text);
// Seconds since 1970, or 0 when the pair gives no valid date-time.
double dateTime(const QString &dateText, const QString &timeText);
// The source, the decoded time and the time tag of one item.
void stamp(
    Data::RawDataBase &item, qint32 deviceId, qint32 slot, double decodedTime, double timeTag);

} // namespace TvlSentence

} // namespace Tvl::Decode
