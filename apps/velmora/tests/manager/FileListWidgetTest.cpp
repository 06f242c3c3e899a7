/*
 * Drives the section list and the anomaly table of a FileListWidget and checks the outcome in the
 * TrajectManager behind it. SetUp writes a geographic trajectory to a temporary file, lets the
 * manager load it into grid coordinates and then hands the manager to the widget. Two overrides
 * stand in for the dialogs, so a test stores the fix options before it calls autoFix and reads the
 * collected messages afterwards.
 */
#include "editor/FileListWidget.h"
#include "editor/TrajectManager.h"

#include "data/traject/Trajectory.h"
#include "testing/WidgetScreenshot.h"
#include "traject/AnomalyDetection.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

class ScriptedList : public FileListWidget
{
public:
    FixOptions options;
    QStringList messages;

protected:
    // Returning true means the options were confirmed, so autoFix goes on with whatever the test
    // stored in the field.
    bool askFixOptions(FixOptions &chosen) override
    {
        chosen = options;
        return true;
    }
    void showInformation(const QString &text) override { messages << text; }
};

class FileListWidgetTest : public ::testing::Test
{
protected:
    // Three files of 10 positions each 1 s apart; quality 1 at 3..4 of the first file and at
    // the very end. Times of the anomalies: 1000 s, and 90000 s long.
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the bodies can rely on a
        // loaded manager.
        ASSERT_TRUE(dir.isValid());
        Trajectory t;
        t.coordinateState = Trajectory::StateGeographic;
        t.crs = Tvl::Math::CRSDef::wgs84();
        for (int f = 1; f <= 3; ++f)
            t.fileNames[f] = QStringLiteral("file%1.db").arg(f);
        for (int i = 0; i < 30; ++i) {
            Position p;
            // Integer division: 0..9 give file 1, 10..19 file 2 and 20..29 file 3.
            p.fileNumber = qint16(1 + i / 10);
            p.quality = (i == 3 || i == 4 || i >= 28) ? 1 : 4;
            // Positions 28 and 29 lie at 91028 s and 181029 s, which makes the last anomaly longer
            // than a day.
            p.time = 1000.0 + i + (i >= 28 ? 90000.0 * (i - 27) : 0.0);
            p.x = 4.0 + i * 1e-4;
            p.y = 52.0;
            t.positions.push_back(p);
        }
        t.sortAndMarkSections();
        const QString path = dir.filePath(QStringLiteral("run.tvltrj"));
        ASSERT_TRUE(t.saveToFile(path));
        manager.setCrs(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(manager.load(path, nullptr));
        list.setTrajectManager(&manager);
    }

    std::vector<bool> visibility() const
    {
        std::vector<bool> v;
        for (const SectionInfo &s : manager.sections())
            v.push_back(s.visible);
        return v;
    }

    QTemporaryDir dir;
    TrajectManager manager;
    // Declared after the manager and therefore destroyed before it, so the widget does not outlive
    // the manager it points to.
    ScriptedList list;
};

} // namespace

TEST_F(FileListWidgetTest, SectionButtonsSetVisibilityAndReportOnlyChanges)
{
    ASSERT_EQ(list.sectionList()->count(), 3);
    QSignalSpy spy(&manager, &TrajectManager::onModified);
    list.showAll();
    EXPECT_EQ(visibility(), std::vector<bool>({ true, true, true }));
    // One signal for the whole list, not one for each section.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), uint(TrajectManager::ChangedVisibility));
    list.showAll();
    EXPECT_EQ(spy.count(), 1);

    // Nothing selected: everything hidden.
    list.showSelected();
    EXPECT_EQ(visibility(), std::vector<bool>({ false, false, false }));
    // The selection alone changes nothing in the manager; visibility follows when showSelected
    // runs.
    list.sectionList()->item(1)->setSelected(true);
    list.showSelected();
    EXPECT_EQ(visibility(), std::vector<bool>({ false, true, false }));

    // A double click shows that section alone: hide all, then show one.
    list.showAll();
    spy.clear();
    emit list.sectionList()->itemDoubleClicked(list.sectionList()->item(2));
    EXPECT_EQ(visibility(), std::vector<bool>({ false, false, true }));
    // Hiding everything and showing one section are two changes, each with its own signal.
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(FileListWidgetTest, AnomalyTableShowsRowsAndFixesWhatTheUserSelected)
{
    Tvl::Traject::AnomalyDetection detection;
    ASSERT_EQ(manager.detectAnomalies(detection, nullptr), 2);
    QTableWidget *table = list.anomalyTable();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("REJECTED - QI"));
    // The duration counts from the good position before the anomaly to its last bad one: 1002 s to
    // 1004 s.
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("00:00:02"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("1.00"));
    // From position 27 at 1027 s to position 29 at 1029 + 180000 s: 180002 s.
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("03-01-1970 02:00:02"));

    // Zoom To without a selection does nothing.
    QSignalSpy spy(&manager, &TrajectManager::onModified);
    list.zoomTo();
    EXPECT_EQ(spy.count(), 0);

    // Sorted by the duration, descending: the first row is now the second anomaly.
    table->sortItems(2, Qt::DescendingOrder);
    // Row 1 now shows anomaly 0. The states below hold only if the selected row is led back to its
    // anomaly and not used as an index.
    table->selectRow(1);
    list.options.horizontalFix = 1;
    list.autoFix();
    EXPECT_TRUE(list.messages.isEmpty());
    ASSERT_EQ(manager.anomalies().size(), 2U);
    EXPECT_EQ(manager.anomalies()[0].state, Tvl::Traject::Anomaly::StateAccepted);
    EXPECT_EQ(manager.anomalies()[1].state, Tvl::Traject::Anomaly::StateRejected);

    // The track's end cannot be fixed without extrapolation.
    table->clearSelection();
    // Found by its text, as the row of the remaining rejected anomaly depends on the sort order.
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text().startsWith(QLatin1String("REJECTED")))
            table->selectRow(row);
    list.autoFix();
    ASSERT_EQ(list.messages.size(), 1);
    EXPECT_EQ(list.messages.at(0),
        QStringLiteral("One or more fixes were not possible.This is probably because the anomaly "
                       "is located at the end of start of the track.\nYou can try extrapolation "
                       "but it is less accurate."));
}

TEST_F(FileListWidgetTest, DrawsItsLists)
{
    Tvl::Traject::AnomalyDetection detection;
    manager.detectAnomalies(detection, nullptr);
    // A fixed size keeps the picture independent of the default layout. The test itself asks only
    // for an image that is not null.
    list.resize(600, 500);
    EXPECT_FALSE(Tvl::Testing::screenshot(list, QStringLiteral("velmora-file-list")).isNull());
}
