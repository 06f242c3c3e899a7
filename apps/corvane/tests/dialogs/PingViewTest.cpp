#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaPingView.h"
#include "project/Transducer.h"

#include "view/TvlProfilePlot.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

namespace {

// A ping of three beams at the time, of the head.
Tvl::MbeCalc::PingRecord pingAt(double time, int head, bool valid = true)
{
    Tvl::MbeCalc::PingRecord p = CorvaneTest::ping(head, { { -5, 0, -20 }, { 0, 0, -21 }, { 5, 0, -22 } }, valid);
    for (Tvl::MbeCalc::BeamEntry &beam : p.beams) {
        beam.txTime = time;
    }
    return p;
}

class PingViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int head : { 1, 2 }) {
            auto t = std::make_unique<Transducer>();
            t->observationId = head;
            project.transducers.push_back(std::move(t));
        }
        MbeFile &file = CorvaneTest::addFile(project);
        // 0: head 1; 1: head 2, 4 ms later; 2: head 1 alone; 3: head 2, 5 ms after it. Times
        // whose differences come out at or above 5 ms in doubles.
        file.pings = { pingAt(0.25, 1), pingAt(0.254, 2), pingAt(0.5, 1, false), pingAt(0.505, 2) };
        CorvaneTest::addFile(project).pings.push_back(Tvl::MbeCalc::PingRecord());
    }

    ProjectData project;
};

TEST_F(PingViewTest, DualHeadPingsWithinFiveMillisecondsShowTogether)
{
    DiaPingView view(&project);
    auto *table2 = view.findChild<QTableWidget *>(QStringLiteral("tableBeams2"));
    auto *top = view.findChild<Tvl::View::TvlProfilePlot *>(QStringLiteral("plotTop"));
    // Opens on the first ping of the first file, whose other head follows 4 ms later.
    EXPECT_EQ(view.firstPing(), &project.files[0]->pings[0]);
    EXPECT_EQ(view.secondPing(), &project.files[0]->pings[1]);
    EXPECT_FALSE(table2->isHidden());
    EXPECT_EQ(table2->rowCount(), 3);
    EXPECT_EQ(top->plottableCount(), 2);
    EXPECT_EQ(top->plottable(1)->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(top->plottable(0)->pen().color(), QColor(Qt::black));

    // The preceding ping is found too.
    view.showPing(0, 1);
    EXPECT_EQ(view.secondPing(), &project.files[0]->pings[0]);
    // 5 ms apart: alone.
    view.showPing(0, 3);
    EXPECT_EQ(view.secondPing(), nullptr);
    EXPECT_TRUE(table2->isHidden());
    EXPECT_EQ(top->plottableCount(), 1);
    view.showPing(0, 2);
    EXPECT_EQ(view.secondPing(), nullptr);
}

TEST_F(PingViewTest, ComboTextsTableAndAPingWithoutBeams)
{
    DiaPingView view(&project);
    auto *pings = view.findChild<QComboBox *>(QStringLiteral("cmbPing"));
    ASSERT_EQ(pings->count(), 4);
    EXPECT_EQ(pings->itemText(0), QStringLiteral("Ping 0 00:00:00.250"));
    EXPECT_EQ(pings->itemText(2), QStringLiteral("Ping 2 00:00:00.500*"));
    auto *table = view.findChild<QTableWidget *>(QStringLiteral("tableBeams"));
    ASSERT_EQ(table->columnCount(), 9);
    EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("1WTT[ms]:"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("-21.000"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("Stbd"));
    EXPECT_EQ(table->item(0, 8)->text(), QStringLiteral("R:0.00 P:0.00 H:0.00"));

    auto *files = view.findChild<QComboBox *>(QStringLiteral("cmbFile"));
    ASSERT_EQ(files->count(), 2);
    files->setCurrentIndex(1);
    ASSERT_EQ(pings->count(), 1);
    EXPECT_EQ(pings->itemText(0), QStringLiteral("Ping 0 00:00:00.000"));
    EXPECT_EQ(view.firstPing(), &project.files[1]->pings[0]);
    EXPECT_EQ(table->rowCount(), 0);

    ProjectData empty;
    DiaPingView nothing(&empty);
    EXPECT_EQ(nothing.firstPing(), nullptr);
}

} // namespace
