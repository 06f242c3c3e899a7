/*
 * Runs short symbol instruction strings through SymbolPainter and inspects the result. A symbol of
 * kind 1 comes back as a QPicture and one of kind 2 as a QImage, both behind a QPaintDevice
 * pointer, so the tests cast according to the kind they put in. Pictures are replayed onto an
 * image to read pixels, or onto a probe device to read the pen. The last test does the same check
 * of types over a whole loaded symbol library.
 */
#include "viewlayers/enc/LookupTables.h"
#include "viewlayers/enc/SymbolPainter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPicture>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

S52Symbol vectorSymbol(const QString &commands)
{
    S52Symbol s;
    s.name = "T";
    s.kind = 1;
    s.width = 100;
    s.height = 100;
    s.instructions = QStringList{commands};
    // SPA selects the letter A, this reference turns it into RED, and redTable supplies the
    // colour, so the names in both helpers must agree.
    s.colourReferences["A"] = "RED";
    return s;
}

std::shared_ptr<S52ColorTable> redTable()
{
    auto table = std::make_shared<S52ColorTable>();
    table->colours["RED"] = QColor(255, 0, 0);
    return table;
}

// Replays the picture (symbol units) onto a 120 x 120 image, 1 unit a pixel, at (10, 10).
QImage replay(const std::shared_ptr<QPaintDevice> &device)
{
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    // Symbol point (x, y) lands on pixel (x + 10, y + 10). The cast is unchecked, so only pictures
    // from symbols of kind 1 may be passed in.
    p.drawPicture(10, 10, *static_cast<QPicture *>(device.get()));
    p.end();
    return image;
}


} // namespace

TEST(SymbolPainter, SquareOutlineWithoutPolygonModeAndFilledWithIt)
{
    SymbolPainter painter(redTable(), 1000.0);
    const QImage outline = replay(painter.render(vectorSymbol("SPA;PU0,0;PD100,0,100,100,0,100,0,0")));
    // Pixel (10, 60) is on the square's left edge and (60, 60) is its middle, which stays white
    // because nothing asked for a fill.
    EXPECT_EQ(outline.pixelColor(10, 60), QColor(255, 0, 0));
    EXPECT_EQ(outline.pixelColor(60, 60), QColor(Qt::white));
    // Between PM0 and PM2 the vertices are collected as a polygon, and FP then fills it.
    const QImage filled = replay(painter.render(vectorSymbol("SPA;PM0;PU0,0;PD100,0,100,100,0,100,0,0;PM2;FP")));
    EXPECT_EQ(filled.pixelColor(60, 60), QColor(255, 0, 0));
    EXPECT_EQ(filled.pixelColor(115, 115), QColor(Qt::white));
}

TEST(SymbolPainter, TransparencyAndPenWidth)
{
    // The fill colour after ST and SP shows in a filled square over white.
    struct Case { const char *commands; int alpha; };
    // 127 and 63 are a half and a quarter of 255 with the fraction cut off.
    const Case cases[] = {{"ST2;SPA;PM0;PU0,0;PD100,0,100,100,0,100;PM2;FP", 127},
        {"ST3;SPA;PM0;PU0,0;PD100,0,100,100,0,100;PM2;FP", 63},
        {"SPA;PM0;PU0,0;PD100,0,100,100,0,100;PM2;FP", 255}};
    SymbolPainter painter(redTable(), 1000.0);
    for (const Case &c : cases) {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        // The background must be transparent for the pixel's alpha to be that of the fill; on an
        // opaque one it would read 255 in each case.
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The temporary shared pointer lives until the end of this statement, so the raw pointer
        // stays valid while the picture is drawn.
        p.drawPicture(10, 10, *static_cast<QPicture *>(painter.render(vectorSymbol(c.commands)).get()));
        p.end();
        EXPECT_EQ(image.pixelColor(60, 60).alpha(), c.alpha) << c.commands;
    }
    // SW2 at 4000 px/m: 2 × 0.3 mm × 4 px/mm.
    SymbolPainter wide(redTable(), 4000.0);
    auto picture = wide.render(vectorSymbol("SPA;SW2;PU0,0;PD100,0"));
    // A paint engine that draws nothing and keeps the widest pen it is given, which makes the
    // width measurable without counting pixels.
    struct PenProbe : QPaintEngine {
        // Negative, so that a replay that sets no pen at all cannot pass for a valid width.
        double width = -1;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyPen)
                width = std::max(width, state.pen().widthF());
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        Type type() const override { return User; }
    };
    struct ProbeDevice : QPaintDevice {
        // Mutable because paintEngine() is const but has to hand out a pointer to a modifiable
        // engine.
        mutable PenProbe engine;
        QPaintEngine *paintEngine() const override { return &engine; }
        int metric(PaintDeviceMetric m) const override { return m == PdmDepth ? 32 : (m == PdmDpiX || m == PdmDpiY || m == PdmPhysicalDpiX || m == PdmPhysicalDpiY ? 96 : 200); }
    } device;
    QPainter p(&device);
    p.drawPicture(0, 0, *static_cast<QPicture *>(picture.get()));
    p.end();
    EXPECT_NEAR(device.engine.width, 2.4, 1e-9);
}

TEST(SymbolPainter, CircleOutlineAtOnceAndFilledInPolygonMode)
{
    SymbolPainter painter(redTable(), 1000.0);
    const QImage ring = replay(painter.render(vectorSymbol("SPA;PU50,50;CI40")));
    EXPECT_EQ(ring.pixelColor(60, 60), QColor(Qt::white));
    // Pixel (60, 20) is symbol point (50, 10), the top of a circle of radius 40 around (50, 50).
    EXPECT_EQ(ring.pixelColor(60, 20), QColor(255, 0, 0));
    const QImage disc = replay(painter.render(vectorSymbol("SPA;PU50,50;PM0;CI40;PM2;FP")));
    EXPECT_EQ(disc.pixelColor(60, 60), QColor(255, 0, 0));
}

TEST(SymbolPainter, RasterRowsWithTransparentAtSignsAndReferencedColours)
{
    S52Symbol s;
    s.kind = 2;
    s.width = 3;
    s.height = 2;
    // Longer and more rows than the image: nothing outside it is set.
    s.instructions = QStringList{"@@@@@", "@AB@", "AAA"};
    s.colourReferences["A"] = "RED";
    // B has a reference, but the colour table lacks that name; such pixels come out white.
    s.colourReferences["B"] = "MISSING";
    SymbolPainter painter(redTable(), 1000.0);
    const auto device = painter.render(s);
    const QImage &image = *static_cast<QImage *>(device.get());
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(image.pixelColor(c, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::white));
    // C has no reference at all, which gives black, unlike a reference to a missing colour.
    s.instructions = QStringList{"CZ"};
    s.height = 1;
    const auto black = painter.render(s);
    EXPECT_EQ(static_cast<QImage *>(black.get())->pixelColor(0, 0), QColor(Qt::black));
}

TEST(SymbolPainter, PreparedOnceForEveryTableSymbol)
{
    LookupTables tables;
    // Loading comes first, because prepareSymbols renders the symbols the tables hold at that
    // moment.
    tables.load(QStringLiteral(TVL_TEST_DATA_DIR "/EncPresLib"));
    tables.prepareSymbols(4000.0);
    for (const auto &[name, symbol] : tables.symbols()) {
        ASSERT_TRUE(symbol.rendered) << name.toStdString();
        // Both directions are checked: kind 1 must be a QPicture and no other kind may be one.
        EXPECT_EQ(dynamic_cast<QPicture *>(symbol.rendered.get()) != nullptr, symbol.kind == 1);
    }
}
