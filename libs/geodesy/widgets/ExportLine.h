#pragma once

#include "math/PolyLine3D.h"

#include <QColor>
#include <QString>

namespace Tvl {
namespace GDALWrapper {

// One line of an export with the name and colour it is written with.
struct ExportLine
{
    Math::PolyLine3D line;
    QString name;
    QColor colour;
};

} // namespace GDALWrapper
} // namespace Tvl
