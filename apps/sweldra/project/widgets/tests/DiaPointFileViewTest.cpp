#include "project/widgets/DiaPointFileView.h"

#include "ProgressCancel.h"
#include "WriterFixtures.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/AppProgress.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <qcustomplot.h>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using WriterFixtures::makePing;

TEST(DiaPointFileView, PingsAndBeamsOfAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("line.tvlres");
    Tvl::Data::PingResult corrected
        = makePing(1.7e9 + 1, 11.0, 0.0, { { { 11.5, 0.5 }, -4.0 }, { { 11.5, 1.5 }, -4.2 } });
    corrected.flags |= Tvl::Data::PingResult::FlagApplyCorrections;
    corrected.verticalCorrection = 0.25f;
    corrected.beams[1].flags = 0x01 | 0x04;
    Tvl::Data::PingResult empty = makePing(1.7e9 + 2, 12.0, 0.0, {});
    ASSERT_TRUE(WriterFixtures::writeResultFile(
        path, { makePing(1.7e9, 10.0, 0.0, { { { 10.5, 0.5 }, -4.0 } }), corrected, empty }));

    DiaPointFileView dialog(path, Tvl::Math::CRSDef());
    dialog.OnStartReadingPoints();
    // the ping without beams is not listed
    ASSERT_EQ(dialog.pings().size(), 2u);
    auto *pings = dialog.findChild<QTableWidget *>(QStringLiteral("tablePings"));
    ASSERT_NE(pings, nullptr);
    ASSERT_EQ(pings->rowCount(), 2);
    EXPECT_EQ(pings->item(0, 8)->text(), QStringLiteral("N/A"));
    EXPECT_EQ(pings->item(1, 8)->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(pings->item(0, 1)->text().endsWith(QStringLiteral("[1]")));
    // 1.7e9 s is 2023-11-14 22:13:20 UTC
    EXPECT_EQ(pings->item(0, 2)->text(), QStringLiteral("14-11-2023 22:13:20.000"));

    pings->selectRow(1);
    auto *beams = dialog.findChild<QTableWidget *>(QStringLiteral("tableFootPrints"));
    ASSERT_NE(beams, nullptr);
    EXPECT_EQ(beams->columnCount(), 13);
    ASSERT_EQ(beams->rowCount(), 2);
    EXPECT_EQ(beams->item(1, 5)->text(), QStringLiteral("REJECT|Manual"));
    EXPECT_EQ(beams->item(0, 11)->text(), QStringLiteral("0.000"));
    EXPECT_TRUE(dialog.findChild<QLineEdit *>(QStringLiteral("editPingInfo"))
                    ->text()
                    .endsWith(QStringLiteral("Beam Count: 2, Reject Count: 1")));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("editPingPosition"))->text(),
        QStringLiteral("Transducer E: 11.00  N: 0.00  Z: 1.50  Heading: 0.00 deg"));

    // The overview: one transducer height per listed ping (1.5 m over the beams' plane).
    auto *overview = dialog.findChild<QCustomPlot *>(QStringLiteral("plotTransducer"));
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->graphCount(), 1);
    ASSERT_EQ(overview->graph(0)->data()->size(), 2);
    EXPECT_DOUBLE_EQ(overview->graph(0)->data()->at(1)->key, 1.0);
    EXPECT_DOUBLE_EQ(overview->graph(0)->data()->at(1)->value, 1.5);
    // The swath of ping 2: both beams, the rejected one again in red, the transducer.
    auto *swath = dialog.findChild<QCustomPlot *>(QStringLiteral("plotSwath"));
    ASSERT_NE(swath, nullptr);
    ASSERT_EQ(swath->plottableCount(), 3);
    auto *all = qobject_cast<QCPCurve *>(swath->plottable(0));
    auto *rejected = qobject_cast<QCPCurve *>(swath->plottable(1));
    auto *transducer = qobject_cast<QCPCurve *>(swath->plottable(2));
    ASSERT_TRUE(all && rejected && transducer);
    ASSERT_EQ(all->data()->size(), 2);
    // Heading 0: across track is the easting offset, 11.5 - 11.0.
    EXPECT_DOUBLE_EQ(all->data()->at(0)->key, 0.5);
    EXPECT_NEAR(all->data()->at(1)->value, -4.2, 1e-6); // stored as a float
    ASSERT_EQ(rejected->data()->size(), 1);
    EXPECT_NEAR(rejected->data()->at(0)->value, -4.2, 1e-6);
    ASSERT_EQ(transducer->data()->size(), 1);
    EXPECT_DOUBLE_EQ(transducer->data()->at(0)->key, 0.0);
    EXPECT_DOUBLE_EQ(transducer->data()->at(0)->value, 1.5);
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaPointFileView"));
}

TEST(DiaPointFileView, AcrossTrackIsStarboardPositive)
{
    struct Case
    {
        double e, n, heading, expected;
    };
    // By hand: (E - E0) cos h - (N - N0) sin h, the transducer at (100, 200).
    const Case cases[] = {
        { 110, 200, 0, 10 }, // heading north, a point east is to starboard
        { 90, 200, 0, -10 },
        { 100, 190, 90, 10 }, // heading east, a point south is to starboard
        { 100, 210, 90, -10 },
        { 101, 200, 30, 0.8660254037844387 },
        { 100, 201, 180, 0.0 }, // ahead or astern: on the track
    };
    for (const Case &c : cases)
        EXPECT_NEAR(DiaPointFileView::acrossTrack(c.e, c.n, 100, 200, c.heading), c.expected, 1e-12)
            << c.e << " " << c.n << " " << c.heading;
}

TEST(DiaPointFileView, FlagTexts)
{
    EXPECT_EQ(DiaPointFileView::flagText(0x00), QStringLiteral("OK"));
    EXPECT_EQ(DiaPointFileView::flagText(0x1F), QStringLiteral("REJECT|Auto|Manual|Original|Z"));
    EXPECT_EQ(DiaPointFileView::flagText(0x10), QStringLiteral("OK|Z"));
}

// Reading shows "Reading File" with a Cancel button; a cancel stops the read and keeps the
// pings read so far.
TEST(DiaPointFileView, ReadingFileProgressCancelKeepsThePingsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("long.tvlres");
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 1000; ++p)
        pings.push_back(makePing(1.7e9 + p, p + 0.5, 0.0, { { { p + 0.5, 0.5 }, -4.0 } }));
    ASSERT_TRUE(WriterFixtures::writeResultFile(path, pings));

    QMainWindow window;
    int ended = 0;
    Tvl::AppUtil::initProgress(&window, nullptr, [&ended] { ++ended; });
    QStringList titles;
    cancelProgressSoon(window, titles);
    DiaPointFileView dialog(path, Tvl::Math::CRSDef());
    dialog.OnStartReadingPoints();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(titles.size(), 1);
    EXPECT_TRUE(titles.value(0).contains(QStringLiteral("Reading File"))) << titles.value(0).toStdString();
    EXPECT_GE(dialog.pings().size(), 100u);
    EXPECT_LT(dialog.pings().size(), 1000u);
    EXPECT_EQ(dialog.pings().size() % 100, 0u);
    Tvl::AppUtil::releaseProgress(&window);
}
