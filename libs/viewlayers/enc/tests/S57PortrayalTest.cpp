/*
 * Checks how chart features turn into symbol names, colour tokens and finally pixels. The first
 * tests call static functions of the portrayal on features built in memory and compare only the
 * names they return. The later ones draw into a 100 by 100 pixel tile, through renderCell for a
 * whole cell or drawSymbol for one symbol, and read single pixels back. The portrayal helper pairs
 * a dummy transform with empty lookup tables, so positions in degrees map straight onto the tile
 * and colours come from built-in defaults.
 */
#include "geodesy/Tile.h"
#include "math/GeoTransformDummy.h"
#include "viewlayers/enc/S57Portrayal.h"

#include "viewlayers/enc/SymbolPainter.h"

#include <QPicture>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

// Sets only the depth and attributes; acronym, geometry and bounds keep their defaults, so the
// result suits soundingSymbols but not drawing.
S57Feature sounding(double depth, std::map<QString, QString> attributes = {})
{
    S57Feature f;
    f.DEPTH = depth;
    f.attributes = std::move(attributes);
    return f;
}

// The corners are given as left, bottom, right, top, whereas Rect2D wants left, top, right,
// bottom. The first point is repeated at the end to close the ring, and points, path and bounds
// all describe the same square.
S57Feature square(const char *acronym, double l, double b, double r, double t, std::map<QString, QString> attributes = {})
{
    S57Feature f;
    f.acronym = acronym;
    f.geometryKind = S57Feature::Area;
    f.points = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
    QPolygonF ring;
    for (const auto &[x, y] : f.points)
        ring << QPointF(x, y);
    f.path.addPolygon(ring);
    f.bounds = Tvl::Math::Rect2D(l, t, r, b);
    f.attributes = std::move(attributes);
    return f;
}

S57Feature point(const char *acronym, double x, double y, std::map<QString, QString> attributes = {})
{
    S57Feature f;
    f.acronym = acronym;
    f.geometryKind = S57Feature::Point;
    f.points = {{x, y}};
    // A point's bounds are a rectangle without width or height at its position.
    f.bounds = Tvl::Math::Rect2D(x, y, x, y);
    f.attributes = std::move(attributes);
    return f;
}

// A tile of 100 x 100 pixels over lon 0..1, lat 0..1 (the view is geographic here).
struct TileFixture
{
    // Column is longitude times 100 and row is (1 - latitude) times 100, so lon 0.3, lat 0.1 is
    // pixel (30, 90).
    Tvl::Util::Tile tile{0, 0, 0, Tvl::Math::Rect2D(0.0, 1.0, 1.0, 0.0)};
    TileFixture() { tile.createImage(100, 100, QImage::Format_ARGB32_Premultiplied); }
    QColor at(int x, int y) const { return tile.image.pixelColor(x, y); }
};

// The default of 4000 pixels per metre means 4 pixels per millimetre. The tables have to match
// that resolution if they carry symbols rendered beforehand.
S57Portrayal portrayal(const EncDisplaySettings &settings, LookupTables_Ptr tables = std::make_shared<LookupTables>(),
    double scale = 10000.0, double pixelsPerMetre = 4000.0)
{
    return S57Portrayal(std::make_shared<Tvl::Math::GeoTransformDummy>(), tables, settings, scale, pixelsPerMetre);
}

} // namespace

TEST(S57Portrayal, SoundingSymbolsFollowTheSoundingProcedure)
{
    struct Case { S57Feature feature; double safety; QStringList names; };
    // Depths shallower than the safety depth use the SOUNDS names, deeper ones SOUNDG, and the
    // last character is the digit shown. 4.56 gives 4 and 5, so tenths are cut off, not rounded.
    // 12.34 still shows its 3, 123.4 drops the fraction, and zero gets the same A1 mark as a
    // negative depth. QUAPOS 1 adds the C2 mark while QUAPOS 10 does not.
    const Case cases[] = {
        {sounding(4.56), 7.0, {"SOUNDS14", "SOUNDS55"}},
        {sounding(12.34), 12.0, {"SOUNDG21", "SOUNDG12", "SOUNDG53"}},
        {sounding(12.0), 7.0, {"SOUNDG11", "SOUNDG02"}},
        {sounding(123.4), 7.0, {"SOUNDG21", "SOUNDG12", "SOUNDG03"}},
        {sounding(1234.0), 7.0, {"SOUNDG21", "SOUNDG12", "SOUNDG03", "SOUNDG44"}},
        {sounding(12345.0), 7.0, {"SOUNDG31", "SOUNDG22", "SOUNDG13", "SOUNDG04", "SOUNDG45"}},
        {sounding(-1.5), 7.0, {"SOUNDSA1", "SOUNDS11", "SOUNDS55"}},
        {sounding(0.0), 7.0, {"SOUNDSA1", "SOUNDS10"}},
        {sounding(5.0, {{"TECSOU", "6"}}), 7.0, {"SOUNDSB1", "SOUNDS15"}},
        {sounding(5.0, {{"QUAPOS", "1"}}), 7.0, {"SOUNDSC2", "SOUNDS15"}},
        {sounding(5.0, {{"QUAPOS", "10"}}), 7.0, {"SOUNDS15"}},
        {sounding(5.0, {{"QUASOU", "4"}}), 7.0, {"SOUNDSC2", "SOUNDS15"}},
        {sounding(5.0, {{"STATUS", "18"}}), 7.0, {"SOUNDSC2", "SOUNDS15"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S57Portrayal::soundingSymbols(c.feature, c.safety), c.names) << c.feature.DEPTH;
}

TEST(S57Portrayal, DepthAreaColourTokenByDrval1)
{
    EncDisplaySettings s;
    struct Case { std::map<QString, QString> attributes; const char *token; };
    // With the default settings the limits fall so that -1, 0, 3, 7 and 16 land in five different
    // tokens. An area without DRVAL1 gets the same token as the deep one at 16.
    const Case cases[] = {{{}, "DEPDW"}, {{{"DRVAL1", "7"}}, "DEPMD"}, {{{"DRVAL1", "-1"}}, "DEPIT"},
        {{{"DRVAL1", "16"}}, "DEPDW"}, {{{"DRVAL1", "3"}}, "DEPMS"}, {{{"DRVAL1", "0"}}, "DEPVS"}};
    for (const Case &c : cases)
        EXPECT_EQ(S57Portrayal::depthAreaToken(square("DEPARE", 0, 0, 1, 1, c.attributes), s), QString(c.token));
}

TEST(S57Portrayal, LightsBySymbolRingOrNothing)
{
    struct Case { std::map<QString, QString> attributes; const char *symbol; bool ring; };
    // A white light of range 5 gets a symbol, one of range 15 a ring instead, and LITCHR 12 brings
    // the symbol back. A sector from 10 to 120 yields neither, but 0 to 360 is a full circle and
    // is treated like a light without sectors.
    const Case cases[] = {{{{"CATLIT", "8"}}, "LIGHTS82", false}, {{{"CATLIT", "9"}}, "LIGHTS81", false},
        {{{"COLOUR", "1"}, {"VALNMR", "5"}}, "LIGHTS13", false},
        {{{"COLOUR", "3"}, {"SECTR1", "10"}, {"SECTR2", "120"}}, "", false},
        {{{"COLOUR", "1"}, {"VALNMR", "15"}}, "", true},
        {{{"COLOUR", "1"}, {"VALNMR", "15"}, {"LITCHR", "12"}}, "LIGHTS13", false},
        {{{"COLOUR", "4"}, {"SECTR1", "0"}, {"SECTR2", "360"}}, "LIGHTS12", false},
        {{{"COLOUR", "1,3"}}, "LITDEF11", false}};
    for (const Case &c : cases) {
        // Starts as true so that the cases expecting false prove that the function writes its
        // output argument.
        bool ring = true;
        EXPECT_EQ(S57Portrayal::lightSymbol(point("LIGHTS", 0, 0, c.attributes), ring), QString(c.symbol));
        EXPECT_EQ(ring, c.ring);
    }
    EXPECT_EQ(S57Portrayal::lightColourToken(point("LIGHTS", 0, 0, {{"COLOUR", "1"}})), QString("LITYW"));
    // A list of colours is not reduced to its first entry: "1,3" has its own token, different from
    // that of "1".
    EXPECT_EQ(S57Portrayal::lightColourToken(point("LIGHTS", 0, 0, {{"COLOUR", "1,3"}})), QString("CHMGD"));
}

TEST(S57Portrayal, DepthAreasInTheFixedDayColoursAndCoastlinesFilteredByScale)
{
    S57Cell cell;
    (*cell.data)["DEPARE"] = {square("DEPARE", 0.0, 0.0, 0.5, 1.0), square("DEPARE", 0.5, 0.0, 1.0, 1.0, {{"DRVAL1", "7"}})};
    (*cell.data)["DEPARE"][0].SCAMIN = 100.0; // depth areas ignore the scale
    S57Feature coast = square("COALNE", 0.1, 0.1, 0.9, 0.9);
    // The closed ring is reused as a line, so only its outline may be drawn.
    coast.geometryKind = S57Feature::Line;
    coast.SCAMIN = 100.0;
    (*cell.data)["COALNE"] = {coast};
    TileFixture f;
    portrayal(EncDisplaySettings()).renderCell(f.tile, cell, 360.0);
    // Column 25 lies in the left area, which has no DRVAL1 and takes the deep colour; column 75
    // lies in the right one with DRVAL1 7.
    EXPECT_EQ(f.at(25, 50), QColor(212, 234, 238));
    EXPECT_EQ(f.at(75, 50), QColor(186, 213, 225));
    EXPECT_EQ(f.at(30, 90), QColor(212, 234, 238)); // no coastline at this scale

    (*cell.data)["COALNE"][0].SCAMIN = 1e6;
    // A fresh tile, so that nothing from the first drawing can show through. With SCAMIN at 1e6,
    // above the scale of 10000, the coastline's lower edge at lat 0.1 now appears in row 90.
    TileFixture g;
    portrayal(EncDisplaySettings()).renderCell(g.tile, cell, 360.0);
    EXPECT_EQ(g.at(30, 90), QColor(Qt::black));
}

TEST(S57Portrayal, TransparentNoDataWithoutFeaturesLeavesTheTileTransparent)
{
    S57Cell cell;
    // The four corners span the whole tile, so any no-data fill would reach every sampled pixel.
    cell.coverage = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EncDisplaySettings s;
    s.drawTransparentNoData = true;
    TileFixture f;
    portrayal(s).renderCell(f.tile, cell, 360.0);
    for (int y = 0; y < 100; y += 9)
        for (int x = 0; x < 100; x += 9)
            ASSERT_EQ(f.at(x, y).alpha(), 0);
    s.drawTransparentNoData = false;
    TileFixture g;
    portrayal(s).renderCell(g.tile, cell, 360.0);
    EXPECT_EQ(g.at(50, 50), QColor(Qt::white)); // no colour table: NODTA is white
}

TEST(S57Portrayal, SymbolPivotLandsOnThePositionAndTurnsAboutIt)
{
    auto tables = std::make_shared<LookupTables>();
    S52Symbol arm;
    arm.kind = 1;
    arm.width = 1000;
    arm.height = 1000;
    // The pivot is the middle of the box's left edge, as the box runs from 50 to 1050 across and 0
    // to 100 down.
    arm.pivotX = 50;
    arm.pivotY = 50;
    // A filled box from the pivot 1000 units (10 mm) to the right.
    arm.instructions = QStringList{"SPA;PM0;PU50,0;PD1050,0,1050,100,50,100;PM2;FP"};
    // drawSymbol takes the prepared picture, so it has to be rendered first and at the same 4000
    // pixels per metre as the portrayal. Without a colour table the fill comes out black.
    arm.rendered = SymbolPainter(nullptr, 4000.0).render(arm);
    TileFixture f;
    const S57Portrayal p = portrayal(EncDisplaySettings());
    QPainter painter(&f.tile.image);
    // 4000 px/m: 10 mm are 40 px. Position (20, 50) in tile pixels.
    p.drawSymbol(arm, QPointF(20, 50), painter, 0.0);
    p.drawSymbol(arm, QPointF(20, 50), painter, 90.0);
    painter.end();
    // The unturned arm covers columns 20 to 60 and rows 48 to 52; turned, it covers columns 18 to
    // 22 down to row 90. Columns 10 and 65 lie beyond both, so a pivot that is off or a wrong
    // length would show there.
    EXPECT_EQ(f.at(50, 50), QColor(Qt::black));
    EXPECT_EQ(f.at(21, 80), QColor(Qt::black)); // turned clockwise on the image: down
    EXPECT_EQ(f.at(10, 50).alpha(), 0);
    EXPECT_EQ(f.at(65, 50).alpha(), 0);
}
