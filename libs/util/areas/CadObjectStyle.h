#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace Tvl::Util {

// How a drawing object is drawn: its pen and its label.
struct CadObjectStyle
{
    QColor penColor = QColor(Qt::black);
    QColor labelColor = QColor(Qt::black);
    QString labelFont; // empty for none
    double labelSize = 0.0; // 0 for none
    double labelAngle = 0.0; // degrees
    int32_t labelPlacement = 0; // anchor code, 0 for none
};

} // namespace Tvl::Util
