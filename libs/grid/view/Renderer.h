#pragma once

#include "grid/view/ViewProperties.h"
#include "math/HillShadeParameters.h"
#include "view/colormaps/ColorMapBuffer.h"

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace Tvl::Math {
class ISurveyAccuracyCalculator;
}

namespace Tvl::Grid {

class Cell;
class Partition;

// Draws one partition of a grid layer into a 128 x 128 image, one pixel per cell, coloured
// through a colour table over the attribute's value range and optionally hill-shaded.
// Made for one drawing job and used by one thread.
class Renderer
{
public:
    // Partitions around the one drawn: 0 north-west, 1 north, 2 north-east, 3 west,
    // 4 centre, 5 east, 6 south-west, 7 south, 8 south-east; each may be null.
    using Neighbourhood = std::array<const Partition *, 9>;

    // Values are multiplied by the multiplier before they meet the range.
    Renderer(double cellSize, const ViewProperties &properties, View::ColorMapBuffer_Ptr colorTable,
        double multiplier);
    ~Renderer();

    // For Survey Accuracy; the calculator must outlive the renderer.
    void setAccuracyEvaluator(const Math::ISurveyAccuracyCalculator *calculator, double parameter);

    void renderPartition(const Neighbourhood &layer, QImage &image, const QColor &background);
    // Layer minus reference where both hold a value.
    void renderDifference(const Neighbourhood &layer, const Neighbourhood &reference, QImage &image,
        const QColor &background);

private:
    using Row = std::vector<double>;
    class CellReader;

    bool prepareImage(const Partition *centre, QImage &image, const QColor &background);
    void render(const Neighbourhood &layer, const Neighbourhood *reference, QImage &image);
    // Row r (-1 .. 128, 128 the north neighbour's row 0) with its west and east neighbours.
    void readRow(CellReader &layer, CellReader *reference, int r, Row &row) const;
    double cellValue(const Cell &cell) const;
    QRgb colorOf(double value) const;
    void drawLine(const Row &above, const Row &current, const Row &below, QRgb *pixels) const;

    ViewProperties m_properties;
    View::ColorMapBuffer_Ptr m_table;
    double m_multiplier;
    int32_t m_attribute;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    QRgb m_underflow;
    QRgb m_overflow;
    QRgb m_background = 0;
    Math::HillShadeParameters m_shader;
    bool m_shade;
    const Math::ISurveyAccuracyCalculator *m_accuracy = nullptr;
    double m_accuracyParameter = 0.0;
};

// "_" and the layer name made safe for a file name, or "_NoName" and the index when
// nothing of the name is left.
QString layerFileSuffix(const QString &layerName, int layerIndex);

} // namespace Tvl::Grid
