#pragma once

#include <QDateTime>
#include <QString>

namespace Tvl::Data {
struct PingBeam;
}

// The text that describes one footprint: one line for the status bar (singleLine), or label and
// value pairs between tabs for the clipboard. The ping computes its beam angles first when it
// has not yet.
QString formatFootprintInfo(
    const QString &fileName, const Tvl::Data::PingBeam &footprint, bool singleLine);
// "dd-MM-yyyy hh:mm:ss.zzz".
QString formatDateTimeText(const QDateTime &time);
// The same for seconds since 1970, UTC, to the nearest millisecond.
QString formatTimeText(double seconds);
