#include "project/widgets/DiaPointFileView.h"

#include "WriterFixtures.h"
#include "testing/WidgetScreenshot.h"

#include <QLineEdit>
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
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaPointFileView"));
}

TEST(DiaPointFileView, FlagTexts)
{
    EXPECT_EQ(DiaPointFileView::flagText(0x00), QStringLiteral("OK"));
    EXPECT_EQ(DiaPointFileView::flagText(0x1F), QStringLiteral("REJECT|Auto|Manual|Original|Z"));
    EXPECT_EQ(DiaPointFileView::flagText(0x10), QStringLiteral("OK|Z"));
}
