/*
 * Draws one grid partition as an image with one pixel per cell, optionally as the difference to a
 * reference layer and with hill shading. The caller passes a neighbourhood of nine partitions with
 * the drawn one in the middle at index 4, so that shading can look one cell across its edges.
 * Cells become attribute values, values become table colours, and shading then mixes in the light.
 * Cells without a value keep the background that was filled in before drawing.
 */
#include "grid/view/Renderer.h"

#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "math/ISurveyAccuracyCalculator.h"
#include "util/FilePaths.h"

#include <cfloat>
#include <cmath>

namespace Tvl::Grid {

namespace {

constexpr int kSide = Partition::CellsPerSide;
// One extra cell at either end, for the neighbours' columns.
constexpr int kRowLength = kSide + 2;
// Compared exactly, so it must be passed on unchanged and never be calculated with.
constexpr double kNoValue = DBL_MAX;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;

} // namespace

// Reads the cells of one neighbourhood by rows and columns that may step one cell into
// the neighbours; a missing partition or one without cells reads as no value.
class Renderer::CellReader
{
public:
    // Sets up one reusable cell object per readable partition; the others stay null and read as no
    // value.
    CellReader(const Neighbourhood &partitions, const Renderer &renderer) : m_renderer(renderer)
    {
        for (size_t i = 0; i < partitions.size(); ++i) {
            const Partition *p = partitions[i];
            if (!p || !p->hasStorage() || p->bytesPerCell() <= 0)
                continue;
            m_cells[i] = createCell(p->cellKind());
            m_partitions[i] = p;
        }
    }

    // r and c from -1 to 128: -1 is the neighbour's last row or column, 128 its first.
    double value(int r, int c)
    {
        // The nine partitions run from the row above to the row below, each from left to right.
        // For r = 128 and c = -1 both parts are 0, so index 0, the upper left neighbour, is read
        // at its row 0 and column 127.
        const int vertical = r > kSide - 1 ? 0 : (r < 0 ? 2 : 1);
        const int horizontal = c < 0 ? 0 : (c > kSide - 1 ? 2 : 1);
        const int index = vertical * 3 + horizontal;
        const Partition *p = m_partitions[index];
        if (!p)
            return kNoValue;
        const int row = (r + kSide) % kSide;
        const int column = (c + kSide) % kSide;
        const size_t offset = static_cast<size_t>(column + kSide * row) * p->bytesPerCell();
        // Storage too short for the cell counts as no value instead of being read past its end.
        if (offset + p->bytesPerCell() > p->storage().size())
            return kNoValue;
        Cell &cell = *m_cells[index];
        // The cell needs a writable pointer to attach to, but it is only read here, so the const
        // partition keeps its contents.
        cell.attach(const_cast<char *>(p->storage().data()) + offset);
        return m_renderer.cellValue(cell);
    }

private:
    const Renderer &m_renderer;
    std::array<const Partition *, 9> m_partitions {};
    std::array<std::shared_ptr<Cell>, 9> m_cells;
};

// A null colour table is replaced by an empty one, so colorOf can use the table without a test.
// Shading needs the user's choice, a view that supports it and a shader with a kernel.
Renderer::Renderer(double cellSize, const ViewProperties &properties,
    View::ColorMapBuffer_Ptr colorTable, double multiplier)
    : m_properties(properties)
    , m_table(colorTable ? std::move(colorTable) : std::make_shared<const View::ColorMapBuffer>())
    , m_multiplier(multiplier)
    , m_attribute(properties.activeAttribute)
    , m_underflow(properties.colorMaps.forAttribute(properties.activeAttribute).underflowColor.rgba())
    , m_overflow(properties.colorMaps.forAttribute(properties.activeAttribute).overflowColor.rgba())
    , m_shader(properties.shaderType, properties.shadeExaggeration, cellSize, properties.shadeAzimuth,
          properties.shadeElevation)
    , m_shade(properties.shading && properties.supportsShading() && m_shader.hasKernel())
{
    properties.activeValueRange(m_minimum, m_maximum);
}

Renderer::~Renderer() = default;

// Only the pointer is kept, so the calculator must live as long as rendering goes on. Without one,
// the survey accuracy attribute has no value in any cell.
void Renderer::setAccuracyEvaluator(const Math::ISurveyAccuracyCalculator *calculator, double parameter)
{
    m_accuracy = calculator;
    m_accuracyParameter = parameter;
}

double Renderer::cellValue(const Cell &cell) const
{
    switch (m_attribute) {
    case AttributeHitCount:
        return cell.count() > 0 ? cell.count() : kNoValue;
    case AttributeRejectCount:
        // Tests the rejected count, so a cell holding nothing but rejected soundings is still
        // drawn; the other attributes need accepted ones.
        return cell.rejectedCount() > 0 ? cell.rejectedCount() : kNoValue;
    case AttributeSurveyAccuracy:
        if (cell.count() > 0 && m_accuracy) {
            return m_accuracy->getSurveyAccuracy(
                m_accuracyParameter, cell.mean(), 1.96 * cell.standardDeviation());
        }
        return kNoValue;
    default:
        return cell.count() > 0 ? cellAttributeValue(cell, m_attribute) : kNoValue;
    }
}

QRgb Renderer::colorOf(double value) const
{
    // Survey accuracy knows two colours only and ignores the range and the table.
    if (m_attribute == AttributeSurveyAccuracy)
        return static_cast<float>(value) * m_multiplier > 0 ? kRed : kGreen;
    const double x = value * m_multiplier;
    if (x >= m_minimum && x <= m_maximum) {
        const std::vector<QRgb> &colors = m_table->table;
        const auto n = static_cast<double>(colors.size());
        // A range of one value has no scale: its value takes the low colour.
        if (!(m_maximum > m_minimum))
            return m_table->underflow;
        // With 256 colours and a range of 0 to 10, the value 5 gives trunc(255 * 0.5) = 127, and
        // only 10 itself reaches 255. With an empty table the index is never above 0, so one of
        // the two tests below catches it before the lookup.
        const double index = std::trunc((n - 1) * (x - m_minimum) / (m_maximum - m_minimum));
        if (index < 0)
            return m_table->underflow;
        if (index >= n)
            return m_table->overflow;
        return colors[static_cast<size_t>(index)];
    }
    if (x < m_minimum && m_properties.drawUnderflow)
        return m_underflow;
    if (x > m_maximum && m_properties.drawOverflow)
        return m_overflow;
    // Reached by values out of range whose colour is switched off, and by NaN, which fails every
    // comparison.
    return m_background;
}

bool Renderer::prepareImage(const Partition *centre, QImage &image, const QColor &background)
{
    if (!centre)
        return false;
    m_background = background.rgba();
    // An image of the right size and format is reused; the format matters because drawLine writes
    // whole QRgb pixels.
    if (image.size() != QSize(kSide, kSide) || image.format() != QImage::Format_ARGB32)
        image = QImage(kSide, kSide, QImage::Format_ARGB32);
    image.fill(m_background);
    // False comes after the fill, so a partition without cells still gives a plain background. A
    // null centre leaves the image untouched.
    return centre->hasStorage();
}

void Renderer::renderPartition(const Neighbourhood &layer, QImage &image, const QColor &background)
{
    if (prepareImage(layer[4], image, background))
        render(layer, nullptr, image);
}

void Renderer::renderDifference(
    const Neighbourhood &layer, const Neighbourhood &reference, QImage &image, const QColor &background)
{
    // The image is prepared first so that it is cleared even when the reference has no centre
    // partition.
    if (prepareImage(layer[4], image, background) && reference[4])
        render(layer, &reference, image);
}

void Renderer::readRow(CellReader &layer, CellReader *reference, int r, Row &row) const
{
    for (int c = -1; c <= kSide; ++c) {
        double v = layer.value(r, c);
        if (reference) {
            const double ref = reference->value(r, c);
            v = (v != kNoValue && ref != kNoValue) ? v - ref : kNoValue;
        }
        // Columns -1 to 128 land at 0 to 129. A difference exists only where both layers have a
        // value.
        row[c + 1] = v;
    }
}

void Renderer::render(const Neighbourhood &layer, const Neighbourhood *reference, QImage &image)
{
    CellReader layerCells(layer, *this);
    std::unique_ptr<CellReader> referenceCells;
    if (reference)
        referenceCells = std::make_unique<CellReader>(*reference, *this);

    // Three rolling rows, so each row of cells is read once although shading uses it up to three
    // times.
    Row above(kRowLength), current(kRowLength), below(kRowLength);
    readRow(layerCells, referenceCells.get(), kSide, above);
    readRow(layerCells, referenceCells.get(), kSide - 1, current);
    for (int r = kSide - 1; r >= 0; --r) {
        readRow(layerCells, referenceCells.get(), r - 1, below);
        drawLine(above, current, below, reinterpret_cast<QRgb *>(image.scanLine(kSide - 1 - r)));
        // The rows move up by swapping buffers; below then holds the old above, which the next
        // readRow overwrites.
        std::swap(above, current);
        std::swap(current, below);
    }
}

void Renderer::drawLine(const Row &above, const Row &current, const Row &below, QRgb *pixels) const
{
    for (int i = 0; i < kSide; ++i) {
        const double c = current[i + 1];
        if (c == kNoValue)
            continue;
        QRgb color = colorOf(c);
        // Colour 0 is fully transparent and must skip shading, which sets alpha to 255 and would
        // make it visible.
        if (m_shade && color != 0) {
            Math::HillShadeParameters::Window w = {above[i], above[i + 1], above[i + 2], current[i], c,
                current[i + 2], below[i], below[i + 1], below[i + 2]};
            // Missing neighbours take the centre's value, so the edge of the data does not look
            // like a cliff.
            for (double &v : w) {
                if (v == kNoValue)
                    v = c;
            }
            const double s = m_shader.evaluate(w);
            // Averages colour and light: s = 0.5 gives t = 128 / 2 = 64, and a channel of 200
            // becomes 100 + 64 = 164. With s from 0 to 1 the result stays within 0 to 255.
            const double t = std::floor(s * 255.0 + 0.5) / 2.0;
            auto channel = [t](int k) { return static_cast<int>(std::trunc(k / 2.0 + t)); };
            color = qRgba(channel(qRed(color)), channel(qGreen(color)), channel(qBlue(color)), 255);
        }
        pixels[i] = color;
    }
}

QString layerFileSuffix(const QString &layerName, int layerIndex)
{
    const QString clean = Util::sanitizeFileName(layerName);
    // A name with nothing left after cleaning falls back to the index, such as "_NoName3", which
    // keeps unnamed layers apart.
    if (clean.isEmpty())
        return QStringLiteral("_NoName") + QString::number(layerIndex);
    return QLatin1Char('_') + clean;
}

} // namespace Tvl::Grid
