#pragma once

#include "platform/qpd_sdk/QpdRecords.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Platform {

// The contents that the simulated kit serves for one file: a small JSON text that stands in
// for a QPD file, never a real one.
//   { "pointCount": 4, "systems": [ { "id": 1, "name": "SBES", "type": 1 } ],
//     "pings": [ { "systemId": 1, "seconds": 1.5, "id": 7, "xyz": [ 1, 2, 3 ],
//                  "footprints": [ { "xyz": [ 1, 2, -10 ], "intensity": 0, "flags": 0 } ] } ] }
// Without "pointCount" the count is the number of footprints. Names are 8-bit: each
// character stands for one byte (Latin-1).
struct QpdFixture
{
    bool hasPointCount = false;
    quint64 pointCount = 0;
    std::vector<QpdSystem> systems;
    std::vector<QpdPing> pings;

    // The given count, else the footprints of all pings.
    quint64 effectivePointCount() const;

    QByteArray toJson() const;
    // False with a reason for text that is not such a fixture; out is left alone then.
    static bool fromJson(const QByteArray &json, QpdFixture &out, QString *error = nullptr);
};

} // namespace Tvl::Platform
