/*
 * Checks that chart view setups compare by value and that the zoom tool bar survives its trip
 * through text. The text is one tab-separated line that is accepted or ignored as a whole by its
 * tag and field count, after which each scale is judged on its own.
 */
#include "chartview/sChartViewWidgetSetup.h"

#include <gtest/gtest.h>

namespace {

// Seventeen fields: the tag, eight visibility flags and eight scales. Field 1 is therefore
// visible[0] and field 9 is scales[0], the offsets used in the tests below.
const QString defaultZoomText = QStringLiteral(
    "ZoomToolBarSettings\t1\t1\t1\t1\t1\t1\t1\t1\t50000.00\t25000.00\t10000.00\t5000.00\t2000.00"
    "\t1000.00\t500.00\t500000.00");

} // namespace

TEST(ChartViewSetup, DefaultsAreEqualAndEachZoomFlagCounts)
{
    const sChartViewWidgetSetup a;
    EXPECT_EQ(a, sChartViewWidgetSetup());
    EXPECT_EQ(a.VehicleTrackingMode, 2);
    EXPECT_EQ(a.TrackLength, 60);
    EXPECT_EQ(a.coverage.StbdLine, QColor(Qt::green));
    for (int i = 0; i < ZoomToolBarSetup::actionCount; ++i) {
        // A fresh setup each round, so exactly one flag differs and a flag left out of the
        // comparison is named by its index.
        sChartViewWidgetSetup b;
        b.zoomToolBar.visible[size_t(i)] = false;
        EXPECT_NE(a, b) << i;
    }
    sChartViewWidgetSetup c;
    c.hiddenVehicles.insert(3);
    EXPECT_NE(a, c);
    c = a;
    c.coverage.PortLinePenWidth = 3;
    EXPECT_NE(a, c);
}

TEST(ChartViewSetup, ZoomTextOfTheDefaults)
{
    EXPECT_EQ(ZoomToolBarSetup().toString(), defaultZoomText);
}

TEST(ChartViewSetup, ZoomTextOfAnotherShapeIsIgnored)
{
    QStringList fields = defaultZoomText.split(QLatin1Char('\t'));
    fields[1] = QStringLiteral("0");
    fields[9] = QStringLiteral("123.0");
    QStringList shorter = fields;
    shorter.removeLast();
    QStringList longer = fields;
    longer << QStringLiteral("1");
    QStringList otherTag = fields;
    otherTag[0] = QStringLiteral("ZoomToolbarSettings");
    // These have 16, 18 and 17 fields, the last with a tag differing in one letter's case. The
    // altered flag and scale would show up if any part were read.
    for (const QStringList &f : {shorter, longer, otherTag}) {
        ZoomToolBarSetup setup;
        setup.fromString(f.join(QLatin1Char('\t')));
        EXPECT_EQ(setup, ZoomToolBarSetup()) << f.size();
    }
    ZoomToolBarSetup setup;
    setup.fromString(fields.join(QLatin1Char('\t')));
    EXPECT_FALSE(setup.visible[0]);
    EXPECT_DOUBLE_EQ(setup.scales[0], 123.0);
}

TEST(ChartViewSetup, ZoomTextReadsBackRoundedAndKeepsUnusableScales)
{
    ZoomToolBarSetup written;
    written.scales = {1234.567, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.005};
    written.visible[6] = false;
    ZoomToolBarSetup read;
    read.fromString(written.toString());
    EXPECT_DOUBLE_EQ(read.scales[0], 1234.57);
    EXPECT_EQ(read.visible, written.visible);

    QStringList fields = defaultZoomText.split(QLatin1Char('\t'));
    fields[9] = QStringLiteral("abc");
    fields[10] = QStringLiteral("0");
    fields[11] = QStringLiteral("-5");
    ZoomToolBarSetup kept;
    kept.fromString(fields.join(QLatin1Char('\t')));
    // Text, zero and a negative number each leave the default of that scale in place.
    EXPECT_DOUBLE_EQ(kept.scales[0], 50000.0);
    EXPECT_DOUBLE_EQ(kept.scales[1], 25000.0);
    EXPECT_DOUBLE_EQ(kept.scales[2], 10000.0);
}
