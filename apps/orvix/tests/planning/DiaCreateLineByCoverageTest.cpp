/*
 * Tests how finished recordings reach the user as a choice of new lines. The planning service
 * keeps the latest coverage records, and the dialog fills its boxes from them when it is
 * constructed. Each change of a widget shows at once in createdLine(), so the tests set widgets by
 * object name and read the resulting line. Accepting the dialog stores the choices for the next
 * one, apart from the chosen recording.
 */
#include "lineplanning/DiaCreateLineByCoverage.h"
#include "lineplanning/LinePlanningHandling.h"

#include "MessageBoxWatcher.h"
#include "PlanningDialogTestSupport.h"
#include "lineplanning/MbeLineCoverage.h"
#include "math/PolyLine3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Each system gets three tracks of 11 vertices, with the edges 40 m either side of the transducer.
// An empty id list gives a record without entries.
QVariant coverageOf(const QString &lineName, const QString &file, std::vector<int32_t> systems)
{
    auto coverage = std::make_shared<MbeLineCoverage>();
    coverage->lineName = lineName;
    coverage->fileName = file;
    for (const int32_t id : systems) {
        MbeLineCoverageEntry entry;
        entry.systemId = id;
        entry.systemName = QStringLiteral("MB%1").arg(id);
        for (int x = 0; x <= 100; x += 10) {
            entry.transducer.addPoint(Point3D(x, 0));
            entry.port.addPoint(Point3D(x, 40));
            entry.starboard.addPoint(Point3D(x, -40));
        }
        coverage->entries.push_back(entry);
    }
    // A QVariant is read back by the exact type it was stored with, so the pointer is converted to
    // MbeLineCoverage_Ptr first.
    return QVariant::fromValue(MbeLineCoverage_Ptr(coverage));
}

// Looks a widget up by its object name, so renaming one in the dialog breaks these tests; the
// message then names the missing widget.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

TEST(LinePlanningCoverageTest, KeepsTheLastThreeRecordsWithSystems)
{
    LinePlanningHandling planning;
    QSignalSpy updated(&planning, &LinePlanningHandling::hasUpdateMbeCoverage);
    planning.addMbeCoverage(coverageOf("L0", "/d/a.raw", {}));
    // A value of another type is ignored like the record without systems above; neither is kept
    // nor announced.
    planning.addMbeCoverage(QVariant(5));
    EXPECT_EQ(updated.count(), 0);
    for (const char *name : { "L1", "L2", "L3", "L4" })
        planning.addMbeCoverage(coverageOf(name, "/d/a.raw", { 1 }));
    ASSERT_EQ(updated.count(), 4);
    // The signal carries the name of the line just recorded.
    EXPECT_EQ(updated.at(3).at(0).toString(), "L4");
    // The oldest record comes first, and the fourth one added has pushed L1 out.
    const QVector<QVariant> kept = planning.coverageRecords();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.front().value<MbeLineCoverage_Ptr>()->lineName, "L2");
    EXPECT_EQ(kept.back().value<MbeLineCoverage_Ptr>()->lineName, "L4");
}

TEST(DiaCreateLineByCoverageTest, OffersTheRecordingsWithTheirDefaults)
{
    // Has to come before the dialog is constructed, since stored choices from an earlier run would
    // replace the defaults checked here.
    PlanningDialogTestSupport::forgetSettings("DiaCreateLineByCoverage");
    LinePlanningHandling planning;
    planning.addMbeCoverage(coverageOf("L11", "/d/Line11.tvl.raw", { 1 }));
    planning.addMbeCoverage(coverageOf("L12", "/d/Line12.tvl.raw", { 1, 2 }));
    DiaCreateLineByCoverage dialog(nullptr, &planning);
    auto *lines = child<QComboBox>(dialog, "cmbLines");
    ASSERT_EQ(lines->count(), 2);
    // The list shows the file name without folder and endings, whereas the created line is named
    // after the recorded line, L12.
    EXPECT_EQ(lines->currentText(), "Line12");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSystem")->count(), 2);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbOffset")->count(), 19);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbOffset")->currentText(), "25 Percent Overlap");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbReduceVertexCount")->currentText(), "<= 5 vertices");
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbReduceVertexCount")->isChecked());
    // The box offers 5 vertices but is inactive while its check box is off, so the track below
    // keeps all 11.
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbReduceVertexCount")->isEnabled());
    auto *offset = child<QGroupBox>(dialog, "gbOffset");
    EXPECT_FALSE(offset->isChecked());
    // Transducer: no offset.
    EXPECT_FALSE(offset->isEnabled());
    PolyLine3D track = dialog.createdLine().geometry().toPolyLine(false);
    ASSERT_EQ(track.count(), 11u);
    EXPECT_DOUBLE_EQ(track.at(0).y, 0.0);
    EXPECT_EQ(dialog.createdLine().name(), "Transducer-L12");
    EXPECT_EQ(dialog.createdLine().note(), "By Mbe Coverage");

    // Port without offset is the port edge moved a whole half swath out.
    child<QComboBox>(dialog, "cmbLocation")->setCurrentIndex(1);
    EXPECT_TRUE(offset->isEnabled());
    EXPECT_DOUBLE_EQ(dialog.createdLine().geometry().firstPoint().y, 80.0);
    offset->setChecked(true);
    child<QComboBox>(dialog, "cmbOffset")->setCurrentIndex(10); // 50
    // At 50 percent the line lies on the edge itself, y 40.
    EXPECT_DOUBLE_EQ(dialog.createdLine().geometry().firstPoint().y, 40.0);
    child<QCheckBox>(dialog, "cbReverseBearing")->setChecked(true);
    EXPECT_DOUBLE_EQ(dialog.createdLine().geometry().firstPoint().x, 100.0);
    EXPECT_EQ(dialog.createdLine().name(), "Port-L12");
    // Going back to the transducer must also clear the offset check mark, not just disable the
    // group.
    child<QComboBox>(dialog, "cmbLocation")->setCurrentIndex(0);
    EXPECT_FALSE(offset->isChecked());
    // Neither the first entry nor the default, so finding it again in the second dialog proves
    // that it was stored.
    child<QComboBox>(dialog, "cmbLocation")->setCurrentIndex(2);
    Tvl::Testing::screenshot(dialog, "line_by_coverage");
    dialog.accept();

    // The next use keeps the choices, but offers the latest recording again.
    QSettings().setValue("DiaCreateLineByCoverage/FileIndex", 0);
    // The stored index 0 stands for the older recording. It was written after accept(), so nothing
    // stored there could replace it, and the dialog must still select index 1.
    DiaCreateLineByCoverage again(nullptr, &planning);
    EXPECT_EQ(child<QComboBox>(again, "cmbLines")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>(again, "cmbLocation")->currentIndex(), 2);
    EXPECT_TRUE(child<QCheckBox>(again, "cbReverseBearing")->isChecked());
}

TEST(DiaCreateLineByCoverageTest, WithoutRecordingsItSaysSo)
{
    LinePlanningHandling planning;
    // Created before the dialog so that it is in place when the message appears.
    MessageBoxWatcher watcher;
    DiaCreateLineByCoverage dialog(nullptr, &planning);
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->text(),
        "Create Line");
    // Events are processed while waiting, which lets the message box open; the wait ends as soon
    // as one was seen, after 5 s at the latest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.seen().isEmpty(); }, 5000));
    EXPECT_EQ(watcher.lastText(), "There are no survey line recordings available.");
    EXPECT_FALSE(dialog.createdLine().hasGeometry());
    // The note is set even when there is no geometry, so it cannot be used to tell whether a line
    // was made.
    EXPECT_EQ(dialog.createdLine().note(), "By Mbe Coverage");
}
