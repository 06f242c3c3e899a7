#pragma once

#include "view/QCPCurveEx.h"

#include <QColor>

#include <vector>

namespace Tvl::PEP {

// One drawn series of trajectory values. Points added with addPoint carry the index of the
// position they show; a series filled from whole vectors carries none and is never edited.
class Serie : public QCPCurveEx
{
    Q_OBJECT

public:
    Serie(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~Serie() override;

    void addPoint(double x, double y, int index, const QColor &colour, char flag);
    // INT_MIN when the series has no index for the point.
    int pointIndex(int point) const;
    bool hasIndices() const { return !m_indices.empty(); }
    int pointCount() const { return data().size(); }

    void applyStyle();

    int lineWidth = 1;
    // QCPScatterStyle shape number: 2 cross, 3 plus, 4 circle, 7 diamond.
    int scatterShape = 4;
    QColor lineColour = Qt::black;
    QColor scatterColour = Qt::black;
    int scatterSize = 6;
    // Qt::PenStyle: 0 no line, 1 solid, 3 dotted.
    int penStyle = 1;
    // Also the curve id a point under the cursor reports.
    int sectionOrdinal = 0;
    int kind = 0;

private:
    std::vector<int> m_indices;
};

} // namespace Tvl::PEP
