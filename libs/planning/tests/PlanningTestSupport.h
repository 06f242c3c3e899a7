#pragma once

#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLineList.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>

namespace PlanningTestSupport {

// A line with that id, name and vertices.
inline Tvl::Planning::PlannedLine plannedLine(
    int id, const QString &name, const Tvl::Math::PolyLine3D &vertices, double chainage = 0.0)
{
    Tvl::Planning::PlannedLine line;
    line.setId(id);
    line.setName(name);
    line.setVertices(vertices, chainage);
    return line;
}

// The lines with their ids as given.
inline Tvl::Planning::PlannedLineList listOf(
    std::initializer_list<Tvl::Planning::PlannedLine> lines)
{
    Tvl::Planning::PlannedLineList list;
    for (const Tvl::Planning::PlannedLine &line : lines)
        list.addLine(line, false);
    return list;
}

// Empty when the file cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace PlanningTestSupport
