#include "plots/Serie.h"

#include <climits>

namespace Tvl::PEP {

Serie::Serie(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPCurveEx(keyAxis, valueAxis)
{
}

Serie::~Serie() = default;

void Serie::addPoint(double x, double y, int index, const QColor &colour, char flag)
{
    // The parallel lists must stay as long as the points, also for a series that got
    // points before without colours or flags.
    const int before = data().size();
    if (mPointColors.size() < before)
        mPointColors.resize(before);
    if (static_cast<int>(mValid.size()) < before)
        mValid.resize(before, 1);
    addData(x, y);
    mPointColors.append(colour);
    mValid.push_back(static_cast<uint8_t>(flag));
    m_indices.resize(before, INT_MIN);
    m_indices.push_back(index);
}

int Serie::pointIndex(int point) const
{
    if (point < 0 || point >= static_cast<int>(m_indices.size()))
        return INT_MIN;
    return m_indices[point];
}

void Serie::applyStyle()
{
    QPen linePen = pen();
    linePen.setWidth(lineWidth);
    linePen.setColor(lineColour);
    linePen.setStyle(static_cast<Qt::PenStyle>(penStyle));
    setLineStyle(penStyle != 0 ? lsLine : lsNone);
    setPen(linePen);
    QPen selected = linePen;
    selected.setWidth(2 * lineWidth);
    setSelectedPen(selected);
    setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(scatterShape),
        QPen(scatterColour), QBrush(scatterColour), scatterSize));
    setSelectable(QCP::stWhole);
}

} // namespace Tvl::PEP
