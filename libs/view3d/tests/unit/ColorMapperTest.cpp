#include "grid/view/ViewProperties.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMap.h"
#include "view/colormaps/ColorMapBuffer.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/mappers/ColorMapperFactory.h"
#include "view3d/mappers/ColorMappers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Tvl::VTKWidgets;

namespace {

struct Settings
{
    Tvl::Grid::ViewProperties gvp;
    Tvl::View::GlobalPointVisibility gpv;
    View3DProperties props;
    Tvl::Colors::ColorTable table;
    Tvl::View::ColorMapCollection maps;

    std::unique_ptr<IColorMapper> make(int mode)
    {
        props.ColorMode = mode;
        return std::unique_ptr<IColorMapper>(createColorMapper(gvp, gpv, props, table, maps));
    }
};

uint32_t argb(const QColor &c)
{
    return 0xFF000000u | (c.rgb() & 0xFFFFFFu);
}

sPointAttributes atHeight(double z)
{
    sPointAttributes p;
    p.z = z;
    return p;
}

} // namespace

TEST(ColorMapper, FactoryKinds)
{
    Settings s;
    struct Case
    {
        int mode;
        bool pointColour;
    };
    for (const Case c : {Case {0, false}, Case {5, true}, Case {9, true}, Case {-1, true}}) {
        auto mapper = s.make(c.mode);
        EXPECT_EQ(mapper->kind(), c.mode);
        EXPECT_EQ(dynamic_cast<ColorMapperPointColor *>(mapper.get()) != nullptr, c.pointColour);
    }
    EXPECT_NE(dynamic_cast<ColorMapperIntensity *>(s.make(3).get()), nullptr);
    EXPECT_EQ(static_cast<ColorMapperBase *>(s.make(3).get())->colorMapAttribute(), 12);
}

TEST(ColorMapper, RangeLookupAtTheEdges)
{
    Settings s;
    s.props.AutoscaleColors = true;
    auto mapper = s.make(0);
    auto *base = static_cast<ColorMapperBase *>(mapper.get());
    EXPECT_DOUBLE_EQ(base->rangeMin(), -0.01);
    EXPECT_DOUBLE_EQ(base->rangeMax(), 255.01);
    const auto buffer = Tvl::View::ColorMap().createBuffer(Qt::blue, Qt::red, false, -1);
    ASSERT_EQ(buffer->table.size(), 1000u);
    struct Case
    {
        double value;
        uint32_t expected;
    };
    const Case cases[] = {{0.0, buffer->table[0]}, {255.0, buffer->table[998]},
        {255.2, buffer->table[999]}, {-0.2, buffer->table[0]}, {-0.28, buffer->underflow},
        {-0.5, buffer->underflow}, {256.0, buffer->overflow},
        {std::numeric_limits<double>::quiet_NaN(), buffer->underflow}};
    for (const Case &c : cases)
        EXPECT_EQ(mapper->colorOf(atHeight(c.value)), c.expected) << c.value;
    EXPECT_TRUE(mapper->autoRange());
}

TEST(ColorMapper, SetRangeWidensThenSwaps)
{
    Settings s;
    auto mapper = s.make(4);
    auto *base = static_cast<ColorMapperBase *>(mapper.get());
    mapper->setRange(0.0, 10.0);
    EXPECT_DOUBLE_EQ(base->rangeMin(), -0.01);
    EXPECT_DOUBLE_EQ(base->rangeMax(), 10.01);
    mapper->setRange(10.0, 0.0);
    EXPECT_DOUBLE_EQ(base->rangeMin(), 0.01);
    EXPECT_DOUBLE_EQ(base->rangeMax(), 9.99);
}

TEST(ColorMapper, FixedLimitsFromTheGridSettings)
{
    Settings s;
    s.props.AutoscaleColors = false;
    auto z = s.make(0);
    EXPECT_FALSE(z->autoRange());
    EXPECT_NEAR(static_cast<ColorMapperBase *>(z.get())->rangeMin(), -30.02, 1e-12);
    EXPECT_NEAR(static_cast<ColorMapperBase *>(z.get())->rangeMax(), 0.02, 1e-12);
    auto intensity = s.make(3);
    EXPECT_NEAR(static_cast<ColorMapperBase *>(intensity.get())->rangeMin(), -0.01, 1e-12);
    EXPECT_NEAR(static_cast<ColorMapperBase *>(intensity.get())->rangeMax(), 100.01, 1e-12);
}

TEST(ColorMapper, TableKindsAndOwnColours)
{
    Settings s;
    sPointAttributes p;
    p.fileId = 40;
    p.classId = 255;
    p.systemId = 38;
    EXPECT_EQ(s.make(2)->colorOf(p), argb(s.table.colors[3]));
    EXPECT_EQ(s.make(6)->colorOf(p), argb(s.table.colors[33]));
    EXPECT_EQ(s.make(7)->colorOf(p), argb(s.table.colors[1]));
    auto own = s.make(5);
    EXPECT_EQ(own->colorOf(p), 0xFFFFFFFFu);
    p.rgb = 0xFF123456u;
    EXPECT_EQ(own->colorOf(p), 0xFF123456u);
    // Four colours cycle.
    s.table.clear();
    for (const QColor &c : {QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::darkGreen)})
        s.table.addColor(c);
    p.systemId = 6;
    EXPECT_EQ(s.make(7)->colorOf(p), argb(Qt::green));
}

TEST(ColorMapper, RejectedPointsAndVisibility)
{
    Settings s;
    s.props.RejectionColor = QColor(Qt::magenta);
    sPointAttributes p;
    p.flag = 8;
    for (int mode = 0; mode <= 7; ++mode)
        EXPECT_EQ(s.make(mode)->colorOf(p), argb(Qt::magenta)) << mode;

    EXPECT_FALSE(s.make(0)->isVisible(8, 0));
    s.props.ShowDisabledPoints = true;
    EXPECT_TRUE(s.make(0)->isVisible(8, 0));
    EXPECT_FALSE(s.make(0)->isVisible(1, 0)); // plain rejection is never shown
    s.gpv.showRejectAuto = false;
    EXPECT_FALSE(s.make(0)->isVisible(8, 0));

    s.gpv.classVisible.assign(255, true);
    s.gpv.classVisible[200] = false;
    EXPECT_FALSE(s.make(0)->isVisible(0, 200));
    s.gpv.classVisible.resize(200);
    EXPECT_TRUE(s.make(0)->isVisible(0, 200));
}

TEST(ColorMapper, UnknownMapNameGivesTheDefaultMap)
{
    Settings s;
    s.gvp.colorMaps.setAll(QStringLiteral("No Such Map"), false, Qt::blue, Qt::red);
    s.props.AutoscaleColors = true;
    const auto buffer = Tvl::View::ColorMap().createBuffer(Qt::blue, Qt::red, false, -1);
    EXPECT_EQ(s.make(0)->colorOf(atHeight(100.0)), buffer->table[std::size_t(100.01 * 999 / 255.02)]);
}

TEST(ColorMapper, ClonesKeepKindAndRange)
{
    Settings s;
    auto mapper = s.make(4);
    mapper->setRange(1.0, 2.0);
    std::unique_ptr<IColorMapper> copy(mapper->clone());
    EXPECT_NE(dynamic_cast<ColorMapperQuality *>(copy.get()), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<ColorMapperBase *>(copy.get())->rangeMax(), 2.01);
}
