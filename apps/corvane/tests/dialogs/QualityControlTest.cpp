#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaQualityControl.h"
#include "project/Transducer.h"

#include "view/TvlProfilePlot.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

namespace {

using CorvaneTest::addFile;
using CorvaneTest::ping;

sLinePair pair(const char *name, int type, double error, double area)
{
    sLinePair p;
    p.strName = name;
    p.nType = type;
    p.dValue = error;
    p.dWeight = area;
    p.nFileB = 1;
    return p;
}

TEST(QualityControlTest, PositionModeNote)
{
    const QString note = "  Note: Quality Indication is not supported!";
    struct Case
    {
        int minimum;
        int maximum;
        bool withNote;
    };
    for (const Case &c : { Case { 0, 0, true }, Case { -1, -1, true }, Case { 0, 4, false }, Case { 4, 4, false } }) {
        const QString text = DiaQualityControl::positionQualityText("GPS", c.minimum, c.maximum);
        EXPECT_EQ(text.endsWith(note), c.withNote) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QString("System: GPS [Minimum:%1, Maximum:%2]").arg(c.minimum).arg(c.maximum)));
    }
}

TEST(QualityControlTest, PairTableAndAverages)
{
    ProjectData project;
    for (int id : { 1, 2 }) {
        auto t = std::make_unique<Transducer>();
        t->transducerId = id;
        t->name = id == 1 ? "Port" : "Stbd";
        project.transducers.push_back(std::move(t));
    }
    // (0.01 * 10 + 0.04 * 30) / 40 = 0.0325; the unusable pair and the one without area do not count.
    project.transducers[0]->pairs = { pair("1 - 2", PairRollPitch, 0.01, 10.0), pair("1 - 3", PairNone, 5.0, 100.0),
        pair("2 - 3", PairSoundVelo, 0.04, 30.0), pair("3 - 4", PairHeading, 9.0, 0.0) };
    project.transducers[1]->pairs = { pair("1 - 2", PairRollPitch, 0.02, 5.0) };
    DiaQualityControl dialog(&project);
    auto *table = dialog.findChild<QTableWidget *>("tablePairs");
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 1)->text(), "1.000");
    EXPECT_EQ(table->item(0, 2)->text(), "10.0");
    EXPECT_EQ(table->item(1, 1)->text(), "***");
    EXPECT_EQ(table->item(1, 2)->text(), "***");
    EXPECT_EQ(table->item(3, 1)->text(), "900.000");
    const QString unit = QString("[cm/m") + QChar(178) + "]";
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Average Error " + unit);
    EXPECT_EQ(dialog.findChild<QLabel *>("lbAverage")->text(),
        "Port Average Error = 3.250 " + unit + " - Stbd Average Error = 2.000 " + unit);

    project.transducers.pop_back();
    DiaQualityControl single(&project);
    EXPECT_EQ(single.findChild<QLabel *>("lbAverage")->text(), "Average Error = 3.250 " + unit);
}

TEST(QualityControlTest, DisabledFileKeepsItsRowButDrawsNothing)
{
    ProjectData project;
    addFile(project).pings.push_back(ping(1, { { 0.0, 0.0, -2.0 } }));
    addFile(project, false).pings.push_back(ping(1, { { 0.0, 0.0, -2.0 } }));
    DiaQualityControl dialog(&project);
    EXPECT_EQ(dialog.findChild<QTableWidget *>("tableHeading")->rowCount(), 2);
    EXPECT_EQ(dialog.findChild<Tvl::View::TvlProfilePlot *>("plotHeave")->plottableCount(), 1);
    EXPECT_EQ(dialog.findChild<Tvl::View::TvlProfilePlot *>("plotSVHead")->plottableCount(), 1);
}

} // namespace
