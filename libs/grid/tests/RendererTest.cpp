#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/view/Renderer.h"
#include "math/ISurveyAccuracyCalculator.h"
#include "view/colormaps/ColorMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tvl::Grid;

namespace {

constexpr int kSide = Partition::CellsPerSide;
const QColor kBackground(10, 20, 30);

// Entry i of n holds the number i with full alpha, so pixels name their entry.
Tvl::View::ColorMapBuffer_Ptr numberedTable(int n)
{
    auto buffer = std::make_shared<Tvl::View::ColorMapBuffer>();
    for (int i = 0; i < n; ++i)
        buffer->table.push_back(0xFF000000u | static_cast<QRgb>(i));
    // These differ from the out-of-range colours set in unshaded, so a pixel shows whether the
    // buffer or the view properties supplied its colour.
    buffer->underflow = 0xFF0000AAu;
    buffer->overflow = 0xFF0000BBu;
    return buffer;
}

struct TestPartition
{
    // Cells are 1.0 wide and 128 make a side, so column and row times 128 place neighbouring
    // partitions edge to edge.
    TestPartition(int column = 0, int row = 0)
        : partition(column * 128.0, row * 128.0, column, row, CellKindFull, 1.0, 0)
    {
    }
    // Adds one accepted value to local cell (c, r).
    void add(int c, int r, double value, int times = 1)
    {
        // Cells are stored row by row from the south: local cell (5, 0) is index 5, and (0, 127)
        // is 128 * 127 = 16256.
        auto cell = partition.cell(c + kSide * r);
        for (int i = 0; i < times; ++i)
            cell->add(value, true, 0.0, Merge);
    }
    void fill(const std::function<double(int, int)> &value)
    {
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                add(c, r, value(c, r));
    }
    Partition partition;
};

// The nine slots run west to east, northern row first, so slot 4 is the centre and slot 3 its west
// neighbour. The other slots stay null, meaning no partition there. Only a pointer is kept, so the
// partition must outlive the neighbourhood.
Renderer::Neighbourhood centreOnly(const Partition &p)
{
    Renderer::Neighbourhood n {};
    n[4] = &p;
    return n;
}

ViewProperties unshaded(int attribute, double lo, double hi)
{
    ViewProperties props;
    props.activeAttribute = attribute;
    // Shading would blend the table colour, and the pixel could no longer be compared with an
    // exact entry.
    props.shading = false;
    props.setValueRange(lo, hi);
    props.colorMaps.setAll("Default", false, QColor(0, 0, 0xCC), QColor(0, 0, 0xDD));
    return props;
}

// Gives the same accuracy for any input, so a test decides the sign of the result and the colour
// that follows from it.
class FixedAccuracy : public Tvl::Math::ISurveyAccuracyCalculator
{
public:
    explicit FixedAccuracy(double answer) : m_answer(answer) {}
    double getSurveyAccuracy(double, double, double) const override { return m_answer; }

private:
    double m_answer;
};

} // namespace

TEST(RendererTest, EmptyPartitionsGiveTheBackground)
{
    TestPartition empty;
    Renderer renderer(1.0, ViewProperties(), numberedTable(256), 1.0);
    // The wrong size and format are deliberate: the renderer must replace the image with a 128 x
    // 128 ARGB32 one, so callers need not prepare it.
    QImage image(5, 5, QImage::Format_RGB32);
    renderer.renderPartition(centreOnly(empty.partition), image, kBackground);
    ASSERT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(64, 64), kBackground.rgba());

    // Allocated cells without values must look the same as a partition whose cells were never
    // allocated.
    empty.partition.allocateCells();
    QImage image2;
    renderer.renderPartition(centreOnly(empty.partition), image2, kBackground);
    EXPECT_EQ(image2.pixel(0, 127), kBackground.rgba());

    QImage untouched;
    // Without a centre partition there is nothing to draw, and the caller's image is left as it
    // was, here still null.
    renderer.renderPartition(Renderer::Neighbourhood {}, untouched, kBackground);
    EXPECT_TRUE(untouched.isNull());
}

TEST(RendererTest, ValuesIndexTheTable)
{
    TestPartition p;
    p.add(0, 127, 10.0);
    p.add(1, 127, 5.0);
    p.add(2, 127, 0.0);
    p.add(3, 127, 11.0);
    p.add(4, 127, -1.0);
    p.add(5, 0, 2.0);
    Renderer renderer(1.0, unshaded(AttributeMean, 0, 10), numberedTable(256), 1.0);
    QImage image;
    renderer.renderPartition(centreOnly(p.partition), image, kBackground);
    // Row 127 is the northernmost and so the image's top line.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u | 255);
    // 5 is halfway through 0 to 10, and 0.5 * 255 = 127.5 is cut to entry 127. The upper limit
    // itself still belongs to the range and gets the last entry, 255.
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u | 127);
    EXPECT_EQ(image.pixel(2, 0), 0xFF000000u | 0);
    // 11 and -1 lie outside the range and take the colours from the view properties, not those of
    // the buffer.
    EXPECT_EQ(image.pixel(3, 0), QColor(0, 0, 0xDD).rgba());
    EXPECT_EQ(image.pixel(4, 0), QColor(0, 0, 0xCC).rgba());
    // Row 0 is the southernmost and ends on the bottom line; 2 / 10 * 255 = 51.
    EXPECT_EQ(image.pixel(5, 127), 0xFF000000u | 51);
    EXPECT_EQ(image.pixel(6, 0), kBackground.rgba());
}

TEST(RendererTest, MultiplierAndOutOfRangeDrawing)
{
    TestPartition p;
    p.add(0, 127, 4.0);
    p.add(1, 127, -4.0);
    ViewProperties props = unshaded(AttributeMean, 0, 10);
    props.drawOverflow = false;
    props.drawUnderflow = false;
    // The multiplier applies before the range test: 4 * 2 = 8 picks entry 8 of 11, and -4 * 2 = -8
    // falls below 0. With underflow drawing off that pixel keeps the background.
    Renderer renderer(1.0, props, numberedTable(11), 2.0);
    QImage image;
    renderer.renderPartition(centreOnly(p.partition), image, Qt::transparent);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u | 8);
    EXPECT_EQ(image.pixel(1, 0), 0u);

    // Now 4 * 3 = 12 exceeds the upper limit of 10, and with overflow drawing off the cell is left
    // out.
    Renderer overflowOff(1.0, props, numberedTable(11), 3.0);
    overflowOff.renderPartition(centreOnly(p.partition), image, Qt::transparent);
    EXPECT_EQ(image.pixel(0, 0), 0u);
}

TEST(RendererTest, RangeOfOneValueGivesTheLowColour)
{
    TestPartition p;
    p.add(0, 127, 3.0);
    Renderer renderer(1.0, unshaded(AttributeMean, 3, 3), numberedTable(16), 1.0);
    QImage image;
    renderer.renderPartition(centreOnly(p.partition), image, kBackground);
    // A range of 3 to 3 has no width to divide by, so the pixel gets the buffer's underflow
    // colour. The table has 16 entries, so this colour cannot be one of them.
    EXPECT_EQ(image.pixel(0, 0), 0xFF0000AAu);
}

TEST(RendererTest, CountsAndSurveyAccuracy)
{
    TestPartition p;
    p.add(0, 127, 1.0, 3);
    p.add(1, 127, 2.0);
    Renderer counts(1.0, unshaded(AttributeHitCount, 0, 10), numberedTable(11), 1.0);
    QImage image;
    counts.renderPartition(centreOnly(p.partition), image, kBackground);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u | 3);
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u | 1);

    Renderer rejects(1.0, unshaded(AttributeRejectCount, 0, 10), numberedTable(11), 1.0);
    rejects.renderPartition(centreOnly(p.partition), image, kBackground);
    // A cell with accepted values but no rejects is drawn as background, not as entry 0.
    EXPECT_EQ(image.pixel(0, 0), kBackground.rgba());

    const ViewProperties accuracy = unshaded(AttributeSurveyAccuracy, 0, 0);
    // Without an evaluator there is no accuracy to show, even for cells that hold values.
    Renderer none(1.0, accuracy, numberedTable(11), 1.0);
    none.renderPartition(centreOnly(p.partition), image, kBackground);
    EXPECT_EQ(image.pixel(0, 0), kBackground.rgba());
    // Only the sign matters here: -0.2 gives opaque green and 0.3 opaque red, and the numbered
    // table plays no part. The empty cell stays background even though the calculator would answer
    // for it.
    for (const auto &[answer, expected] : {std::pair {-0.2, 0xFF00FF00u}, std::pair {0.3, 0xFFFF0000u}}) {
        FixedAccuracy calculator(answer);
        Renderer renderer(1.0, accuracy, numberedTable(11), 1.0);
        renderer.setAccuracyEvaluator(&calculator, 5.0);
        renderer.renderPartition(centreOnly(p.partition), image, kBackground);
        EXPECT_EQ(image.pixel(0, 0), expected) << answer;
        EXPECT_EQ(image.pixel(2, 0), kBackground.rgba());
    }
}

TEST(RendererTest, FlatShadeHalvesTheColour)
{
    TestPartition p;
    p.fill([](int, int) { return 0.0; });
    Tvl::View::ColorMap grayInverted;
    grayInverted.setBuiltIn(4);
    ViewProperties props;
    Renderer renderer(1.0, props, grayInverted.createBuffer(), 1.0);
    QImage image;
    renderer.renderPartition(centreOnly(p.partition), image, kBackground);
    // White at the top of -30 .. 0, halved, plus half the shade of a 30 degree sun.
    EXPECT_EQ(image.pixel(10, 10), qRgb(191, 191, 191));
    // The corner cell lacks neighbours on two sides, yet it must come out as flat as the inside,
    // with no visible partition edge.
    EXPECT_EQ(image.pixel(0, 0), qRgb(191, 191, 191));

    props.activeAttribute = AttributeHitCount;
    Renderer counts(1.0, props, numberedTable(51), 1.0);
    counts.renderPartition(centreOnly(p.partition), image, kBackground);
    // Counts are not shaded although shading is still on in these properties, so the pixel is
    // exactly entry 1.
    EXPECT_EQ(image.pixel(10, 10), 0xFF000000u | 1);
}

TEST(RendererTest, TransparentBlackIsNeverShaded)
{
    TestPartition p;
    p.fill([](int c, int) { return c; });
    auto table = std::make_shared<Tvl::View::ColorMapBuffer>();
    // Both entries are fully transparent, so whichever is picked the pixel must stay 0. The ramp
    // has a slope, and shading it would otherwise add visible grey.
    table->table = {0u, 0u};
    ViewProperties props;
    props.setValueRange(0, 200);
    Renderer renderer(1.0, props, table, 1.0);
    QImage image;
    renderer.renderPartition(centreOnly(p.partition), image, kBackground);
    EXPECT_EQ(image.pixel(40, 40), 0u);
}

TEST(RendererTest, MissingNeighboursTakeTheCellsOwnValue)
{
    // An east-rising ramp; the west neighbour holds the ramp's own first value.
    TestPartition centre(1, 0);
    centre.fill([](int c, int) { return c * 0.5; });
    TestPartition west(0, 0);
    west.fill([](int, int) { return 0.0; });
    ViewProperties props;
    props.shaderType = 4;
    props.shadeAzimuth = 270;
    props.setValueRange(-1, 70);

    Renderer renderer(1.0, props, numberedTable(1000), 1.0);
    QImage alone, beside;
    renderer.renderPartition(centreOnly(centre.partition), alone, kBackground);
    Renderer::Neighbourhood n = centreOnly(centre.partition);
    // The ramp starts at 0 and the west partition is 0 throughout, so a real neighbour and a
    // missing one replaced by the cell's own value must give the same slope in column 0.
    n[3] = &west.partition;
    renderer.renderPartition(n, beside, kBackground);
    for (int y : {0, 64, 127})
        EXPECT_EQ(alone.pixel(0, y), beside.pixel(0, y)) << y;
    // Guards the comparison above, which would also pass if the whole image had one colour.
    EXPECT_NE(alone.pixel(0, 64), alone.pixel(64, 64));
}

TEST(RendererTest, PlanesShadeEvenlyAcrossPartitionBorders)
{
    // z = x + y over a 3 x 3 block of partitions: every cell of the centre has full
    // neighbourhoods and so the same slope.
    std::vector<std::unique_ptr<TestPartition>> block;
    Renderer::Neighbourhood n {};
    for (int i = 0; i < 9; ++i) {
        const int column = i % 3;
        // Slot 0 is the north-west partition, so rows run downwards: slot 0 is column 0, row 2;
        // slot 4 is column 1, row 1; slot 8 is column 2, row 0.
        const int row = 2 - i / 3;
        // Held by pointer because the neighbourhood stores addresses of the partitions, which must
        // not move when the vector grows.
        block.push_back(std::make_unique<TestPartition>(column, row));
        // Heights use the cell position within the whole block, so the plane runs on across
        // borders: the west partition ends at column 127 and the centre starts at 128, the usual
        // step of 0.1.
        block.back()->fill([&](int c, int r) { return 0.1 * (column * kSide + c + row * kSide + r); });
        n[i] = &block.back()->partition;
    }
    ViewProperties props;
    props.shaderType = 2;
    props.shadeAzimuth = 45;
    props.setValueRange(-1000, 1000);
    auto table = std::make_shared<Tvl::View::ColorMapBuffer>();
    // A single white entry gives each height the same colour, so any difference between pixels
    // comes from shading alone.
    table->table = {0xFFFFFFFFu};
    Renderer renderer(1.0, props, table, 1.0);
    QImage image;
    renderer.renderPartition(n, image, kBackground);
    const QRgb inner = image.pixel(64, 64);
    // 0 and 127 are the outermost lines and columns, where the slope needs cells from the side and
    // corner partitions.
    for (int i : {0, 127}) {
        EXPECT_EQ(image.pixel(i, 64), inner) << i;
        EXPECT_EQ(image.pixel(64, i), inner) << i;
        EXPECT_EQ(image.pixel(i, i), inner) << i;
    }
}

TEST(RendererTest, NorthRisingSlopeFacesSouth)
{
    TestPartition p;
    p.fill([](int, int r) { return r * 1.0; });
    auto table = std::make_shared<Tvl::View::ColorMapBuffer>();
    table->table = {0xFFFFFFFFu};
    // Returns the brightness of one inner pixel, away from borders, for a given sun direction. The
    // table is plain white, so the red channel is enough to compare.
    auto shadeWithSunFrom = [&](double azimuth) {
        ViewProperties props;
        props.shaderType = 2;
        props.shadeAzimuth = azimuth;
        props.setValueRange(-1000, 1000);
        Renderer renderer(1.0, props, table, 1.0);
        QImage image;
        renderer.renderPartition(centreOnly(p.partition), image, kBackground);
        return qRed(image.pixel(64, 64));
    };
    // The surface rises to the north and so faces south: a sun at 180 degrees lights it most, one
    // at 90 runs along the slope, and one at 0 is behind it.
    EXPECT_GT(shadeWithSunFrom(180), shadeWithSunFrom(90));
    EXPECT_GT(shadeWithSunFrom(90), shadeWithSunFrom(0));
}

TEST(RendererTest, DifferenceOfTwoLayers)
{
    TestPartition layer;
    layer.add(0, 127, 4.0);
    layer.add(1, 127, 4.0);
    TestPartition reference;
    reference.add(0, 127, 1.0);
    ViewProperties props = unshaded(AttributeDiffMean, -5, 5);
    Renderer renderer(1.0, props, numberedTable(11), 1.0);
    QImage image;
    renderer.renderDifference(centreOnly(layer.partition), centreOnly(reference.partition), image, kBackground);
    // 4 - 1 = 3 lies 8 steps above -5 in a range 10 wide, and 11 entries make that entry 8.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u | 8);
    EXPECT_EQ(image.pixel(1, 0), kBackground.rgba());

    // With no reference partition at all the image is still drawn, as plain background, unlike a
    // missing centre, which leaves it untouched.
    renderer.renderDifference(centreOnly(layer.partition), Renderer::Neighbourhood {}, image, kBackground);
    EXPECT_EQ(image.pixel(0, 0), kBackground.rgba());
}

TEST(RendererTest, LayerFileSuffix)
{
    // Surrounding spaces and the slash are dropped, as the slash would otherwise split a file
    // path.
    EXPECT_EQ(layerFileSuffix("  Depth/Main  ", 2), "_DepthMain");
    EXPECT_EQ(layerFileSuffix("", 3), "_NoName3");
    // Nothing usable remains of this name, so the layer number makes the suffix.
    EXPECT_EQ(layerFileSuffix("<>", 0), "_NoName0");
}
