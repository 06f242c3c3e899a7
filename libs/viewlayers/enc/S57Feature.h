#pragma once

#include "math/Rect2D.h"

#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace Tvl::Enc {

// One feature of a loaded chart cell, in longitude (x) and latitude (y).
struct S57Feature
{
    // 'A' area, 'L' line, 'P' point, 'U' multi-point, 0 none.
    enum Kind { NoGeometry = 0, Area = 'A', Line = 'L', Point = 'P', MultiPoint = 'U' };

    uint64_t id = 0;
    int OBJL = 0;
    QString acronym;
    QString OBJNAM;
    int geometryKind = NoGeometry;
    std::vector<std::pair<double, double>> points;
    // Areas: the outer ring minus the holes.
    QPainterPath path;
    double DEPTH = 0.0;
    std::map<QString, QString> attributes;
    Math::Rect2D bounds;
    double SCAMAX = 0.0;
    double SCAMIN = std::numeric_limits<double>::max();

    // Empty when absent.
    QString attributeText(const QString &acronym) const;
    // The largest double when absent, 0 when the text is no number.
    double attributeReal(const QString &acronym) const;
    // The largest int when absent, 0 when the text is no integer (a list "1,3" too).
    int attributeInt(const QString &acronym) const;
    bool hasAttributeValue(const QString &acronym, const QString &text) const;
};

} // namespace Tvl::Enc
