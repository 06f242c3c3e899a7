#pragma once

#include "math/PolyLine3D.h"

#include <QString>

// Field and vertex texts shared by the planning files and dialogs.
namespace Tvl::Planning {

// The text without ";" and line breaks, which would split a file's records.
QString withoutFieldBreaks(QString text);
// Fixed-point, C locale; a value that rounds to zero is written without a sign.
QString fixedText(double value, int decimals);
// C locale; a text that is no finite number ("nan", "inf" included) gives 0.
double numberOrZero(const QString &text);
// x, y and z of each vertex, each vertex ended by lineEnd.
QString verticesToText(const Math::PolyLine3D &vertices, const QString &separator,
    const QString &lineEnd, int decimals);
// One vertex per line of at least two numbers (z 0 when missing), split at the
// separator or, giving fewer than two parts, at the alternative; lines with a part
// that is no finite number are skipped.
Math::PolyLine3D verticesFromText(const QString &text, const QString &separator,
    const QString &alternative, const QString &lineSeparator);

} // namespace Tvl::Planning
