#include "geodesy/export/sFeatureStyle.h"

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

TEST(sFeatureStyle, LabelStyleStringCarriesOnlyTheSetEntries)
{
    sFeatureStyle style;
    style.labelSize = 1.0;
    style.labelColor = Qt::red;
    EXPECT_EQ(style.styleString("L1"), "LABEL(s:1.00g,c:#ff0000,t:\"L1\");");

    style.labelFont = QStringLiteral("Arial");
    style.labelAngle = 30.4;
    style.labelPlacement = 5;
    style.labelSize = 2.345;
    EXPECT_EQ(style.styleString("Pier"), "LABEL(f:Arial,s:2.35g,a:30,p:5,c:#ff0000,t:\"Pier\");");

    // A quote in the text does not end the parameter.
    EXPECT_EQ(sFeatureStyle().styleString("a\"b\\"), "LABEL(c:#000000,t:\"a\\\"b\\\\\");");
}

TEST(sFeatureStyle, EmptyTextGivesAPenStyleString)
{
    sFeatureStyle style;
    style.penColor = QColor(0x12, 0xAB, 0xEF);
    style.labelColor = Qt::red;
    EXPECT_EQ(style.styleString(QString()), "PEN(c:#12abef)");
}

TEST(sFeatureStyle, PenColourIsTheFirstColourAfterThePenTool)
{
    struct Case
    {
        const char *style;
        QColor pen;
    };
    const Case cases[] = {
        { "PEN(c:#ff0000)", Qt::red },
        { "PEN(c:#00ff00,w:2px)", Qt::green },
        { "PEN(w:2px)", Qt::black },
        { "PEN(w:2px);BRUSH(fc:#0000ff)", Qt::blue }, // the later tool's colour
        { "PEN(c:#ff00", Qt::black }, // no closing bracket
        { "PEN(c:#ff0);X", QColor() }, // seven characters that name no colour
        { "BRUSH(fc:#ff0000)", Qt::black },
    };
    for (const Case &c : cases)
        EXPECT_EQ(sFeatureStyle::fromStyleString(QString::fromLatin1(c.style)).penColor, c.pen)
            << c.style;
}

TEST(sFeatureStyle, LabelValuesAreReadByTheirKey)
{
    const sFeatureStyle style = sFeatureStyle::fromStyleString(
        "LABEL(f:\"Arial\",t:\"Pier A\",p:7, s:2.5 ,a:45,c:#00ff00,x:1,:3,bad)");
    EXPECT_EQ(style.labelFont, "\"Arial\"");
    EXPECT_EQ(style.labelPlacement, 7);
    EXPECT_EQ(style.labelSize, 2.5);
    EXPECT_EQ(style.labelAngle, 45.0);
    EXPECT_EQ(style.labelColor, QColor(Qt::green));
    EXPECT_EQ(style.penColor, QColor(Qt::black));

    // A size with its unit letter does not read as a number.
    EXPECT_EQ(sFeatureStyle::fromStyleString("LABEL(s:1g,c:#ff0000)").labelSize, 0.0);
    const sFeatureStyle written = [] {
        sFeatureStyle s;
        s.labelColor = Qt::blue;
        s.labelAngle = 90;
        return s;
    }();
    const sFeatureStyle back = sFeatureStyle::fromStyleString(written.styleString("T"));
    EXPECT_EQ(back.labelColor, QColor(Qt::blue));
    EXPECT_EQ(back.labelAngle, 90.0);
}
