/*
 * Turns a planned line into one semicolon-separated record and back. Both directions share a
 * layout of eleven fixed fields followed by x, y and z of each vertex, with the vertex count in
 * field 6 tying the two parts together. A change to the order or number of fields has to be made
 * in both functions, or records already written stop being read.
 */
#include "planning/lines/PlannedLineRecord.h"

#include "planning/TextFields.h"

#include "math/PolyLine3D.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace Tvl::Planning {

namespace {

// Id, name, note, enabled, start chainage, a constant 0.000, vertex count and four empty fields; a
// record of two vertices has 11 + 3 * 2 = 17.
constexpr int fixedFields = 11;
const QString separator = QStringLiteral(";");

QString fixed3(double value)
{
    return fixedText(value, 3);
}

} // namespace

QString formatPlannedLine(const PlannedLine &line)
{
    const Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
    QStringList fields;
    fields << QString::number(line.id()) << withoutFieldBreaks(line.name())
           << withoutFieldBreaks(line.note())
           << (line.isEnabled() ? QStringLiteral("True") : QStringLiteral("False"))
           << fixed3(line.startChainage()) << QStringLiteral("0.000")
           << QString::number(vertices.count()) << QString() << QString() << QString() << QString();
    for (const Math::Point3D &p : vertices.points())
        fields << fixed3(p.x) << fixed3(p.y) << fixed3(p.z);
    return fields.join(separator) + QStringLiteral("\r\n");
}

PlannedLine parsePlannedLine(const QString &text, bool *whole)
{
    // Set first, so that the early returns report false without doing so themselves.
    if (whole)
        *whole = false;
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return PlannedLine();
    const QStringList fields = text.split(separator);
    if (fields.size() < fixedFields)
        return PlannedLine();

    PlannedLine line;
    line.setId(fields[0].toInt());
    line.setName(fields[1]);
    line.setNote(fields[2]);
    line.setEnabled(QVariant(fields[3]).toBool());
    const double chainage = numberOrZero(fields[4]);
    bool countOk = false;
    const qint64 n = fields[6].toInt(&countOk);
    // 64-bit, so that a huge count cannot wrap onto the field count.
    if (countOk && n >= 0 && qint64(fields.size()) == 3 * n + fixedFields) {
        Math::PolyLine3D vertices;
        for (qint64 k = 0; k < n; ++k) {
            const int first = int(fixedFields + 3 * k);
            vertices.addPoint(Math::Point3D(numberOrZero(fields[first]),
                numberOrZero(fields[first + 1]), numberOrZero(fields[first + 2])));
        }
        // The chainage goes in with the vertices, so a record whose counts disagree loses both.
        line.setVertices(vertices, chainage);
        // One vertex is no line: the geometry stays empty.
        if (whole)
            *whole = line.id() != 0 && (n == 0 || !line.geometry().segments().empty());
    }
    return line;
}

} // namespace Tvl::Planning
