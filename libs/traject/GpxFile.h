#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Tvl::Traject {

// One GPX track point: WGS 84 degrees, ellipsoidal height, UTC time.
struct GpxPoint
{
    double longitude = 0.0;
    double latitude = 0.0;
    double elevation = 0.0;
    QDateTime time;
};

// A GPX 1.1 document of one track with one segment; always true.
bool writeGpx(const QList<GpxPoint> &points, QByteArray &bytes);
// The track points of a GPX file, in file order.
bool readGpx(const QString &fileName, QList<GpxPoint> &points, QString *errorText = nullptr);

} // namespace Tvl::Traject
