#include "geodesy/sConstructionGridDef.h"

#include <gtest/gtest.h>

using Tvl::GDALWrapper::sConstructionGridDef;
using Tvl::Math::Point3D;

namespace {

void expectPoint(const Point3D &p, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

} // namespace

TEST(ConstructionGridDef, ParametersText)
{
    sConstructionGridDef def;
    def.kind = sConstructionGridDef::Parameters;
    def.p1 = Point3D(155000.12346, 463000.5, 1.25);
    def.p2 = Point3D(100, 200, 0);
    def.angle1 = 12.345678;
    def.angle2 = -1.5;
    def.scaleX = 1.0000001;
    def.scaleY = 0.9999999;
    EXPECT_EQ(def.toText(),
        QStringLiteral("=1,155000.1235,463000.5000,1.2500,100.0000,200.0000,"
                       "0.0000,12.34568,-1.50000,1.000000100,0.999999900"));

    const sConstructionGridDef back = sConstructionGridDef::fromText(def.toText());
    EXPECT_EQ(back.kind, 1);
    expectPoint(back.p1, 155000.1235, 463000.5, 1.25);
    expectPoint(back.p2, 100, 200, 0);
    EXPECT_DOUBLE_EQ(back.angle1, 12.34568);
    EXPECT_DOUBLE_EQ(back.angle2, -1.5);
    EXPECT_DOUBLE_EQ(back.scaleX, 1.0000001);
    EXPECT_DOUBLE_EQ(back.scaleY, 0.9999999);
}

TEST(ConstructionGridDef, PointPairsRoundTrip)
{
    sConstructionGridDef def;
    def.kind = sConstructionGridDef::PointPairs;
    def.p1 = Point3D(1, 2, 3);
    def.p2 = Point3D(4, 5, 6);
    def.p3 = Point3D(7, 8, 99); // z is not carried
    def.p4 = Point3D(10, 11, 99);
    const QString text = def.toText();
    EXPECT_EQ(text,
        QStringLiteral("=2,1.0000,2.0000,3.0000,4.0000,5.0000,6.0000,7.0000,8.0000,"
                       "10.0000,11.0000"));
    for (const QString &form : { text, text.mid(1), QLatin1Char('=') + text }) {
        const sConstructionGridDef back = sConstructionGridDef::fromText(form);
        EXPECT_EQ(back.kind, 2);
        expectPoint(back.p1, 1, 2, 3);
        expectPoint(back.p2, 4, 5, 6);
        expectPoint(back.p3, 7, 8, 0);
        expectPoint(back.p4, 10, 11, 0);
    }
}

TEST(ConstructionGridDef, UnreadableTexts)
{
    EXPECT_EQ(sConstructionGridDef::fromText(QStringLiteral("1,2,3,4,5,6,7,8,9,10")).kind, 0);
    EXPECT_EQ(sConstructionGridDef::fromText(QString()).kind, 0);

    const sConstructionGridDef other
        = sConstructionGridDef::fromText(QStringLiteral("3,1,2,3,4,5,6,7,8,9,10"));
    EXPECT_EQ(other.kind, 3);
    expectPoint(other.p1, 0, 0, 0);
    EXPECT_EQ(other.scaleX, 0.0);

    const sConstructionGridDef junk
        = sConstructionGridDef::fromText(QStringLiteral("1,x,2,3,4,5,6,7,8,9,10"));
    EXPECT_EQ(junk.kind, 1);
    expectPoint(junk.p1, 0, 2, 3);
    EXPECT_EQ(junk.scaleY, 10.0);
}
