#pragma once

#include "math/PolyLine3D.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Tvl::Util {

// One named, coloured and time-stamped line or polygon of a geometry collection.
struct GeometryEntry
{
    Math::PolyLine3D line;
    QString name;
    QDateTime time; // null when unknown
    QColor color = QColor(Qt::white);
    int32_t id = 0; // 0 when none was given
    bool selected = false; // selected areas survive the size limit

    // By the number the digits of each name make (0 without digits or on overflow).
    static bool lessByNumber(const GeometryEntry &a, const GeometryEntry &b);
    // The number lessByNumber compares.
    static qint64 nameNumber(const QString &name);

    // The time in local time as "dd-MM-yyyy hh:mm:ss".
    void setNameFromTime();
};

} // namespace Tvl::Util
