#pragma once

#include "planning/lines/PlannedLineList.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>

namespace PlanningTestSupport {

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
