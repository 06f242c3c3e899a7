/*
 * Exercises the line planning window against a real planning service and geo locator service. The
 * window edits a working list of its own; Apply or OK hands that list to the service, Cancel
 * returns to the service's lines, and a change in the service reloads the table. Tests select
 * rows, click buttons and then compare the table, the working list and, where it matters, the
 * service. Nested dialogs block the click that opens them, so their handling is queued with
 * whenModal() beforehand, and message box answers are likewise set before the step that needs
 * them.
 */
#include "lineplanning/DiaLinePlanning.h"
#include "lineplanning/DiaWingLines.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

#include "MessageBoxWatcher.h"
#include "PlanningDialogTestSupport.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "geodesy/GdalData.h"
#include "lineplanning/MbeLineCoverage.h"
#include "math/PolyLine3D.h"
#include "testing/DxfText.h"
#include "testing/TestLines.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using Tvl::GL::GeoLocator;
using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

PlannedLine lineWith(int id, const QString &name, const Tvl::Math::PolyLine3D &vertices)
{
    PlannedLine line;
    line.setId(id);
    line.setName(name);
    line.setVertices(vertices, 0.0);
    return line;
}

// Six lines, the second active; the fourth has three vertices and a bearing of 359.6.
PlannedLineList sixLines()
{
    PlannedLineList list;
    // Ids run from 1 to 6 in row order, so row k holds id k + 1 and the next new id is 7. Many
    // expectations below rest on this.
    list.addLine(lineWith(1, "L1", lineOf({ { 100, 200 }, { 150, 250 } })), false);
    list.addLine(lineWith(2, "L2", lineOf({ { 0, 0 }, { 0, 100 } })), false);
    list.addLine(lineWith(3, "L3", lineOf({ { 0, 0 }, { 100, 0 } })), false);
    // atan2(-0.6981, 100) is -0.4 degrees (hand calculation: 0.6981 / 100 rad = 0.39998 deg).
    list.addLine(lineWith(4, "L4", lineOf({ { 0, 0 }, { 5, 50 }, { -0.6981, 100 } })), false);
    // An empty vertex list is a valid line here; it covers the table text for a line without
    // coordinates.
    list.addLine(lineWith(5, "L5", {}), false);
    list.addLine(lineWith(6, "L6", lineOf({ { 10, 10 }, { 10, 0 } })), false);
    list.setActiveLine(2);
    return list;
}

// Answers the file dialogs and records what was shown.
class TestDialog : public DiaLinePlanning
{
public:
    TestDialog(LinePlanningHandling *service, GeoLocatorHandling *geoLocators)
        : DiaLinePlanning(Tvl::Math::CRSDef(32631), nullptr, service, geoLocators)
    { }

    QString nextFile;
    QString askedFilter;
    QString shownFile;

protected:
    // Replaces the blocking file chooser: it returns the path the test prepared and keeps the
    // filter that the window asked to have preselected.
    QString chooseOpenFile(QWidget *, const QString &, const QString &, const QString &,
        const QString &preferredFilter) override
    {
        askedFilter = preferredFilter;
        return nextFile;
    }
    void showFile(const QString &path) override { shownFile = path; }
};

void whenModal(std::function<void(QDialog *)> act)
{
    // The callback is copied into the timer because this function returns long before it fires.
    // The timer runs in the event loop of the modal dialog opened next; if no QDialog is modal
    // after 50 ms, the callback is not run at all.
    QTimer::singleShot(50, [act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            act(dialog);
    });
}

class DiaLinePlanningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stored settings are dropped before the window is built, so that values saved by an
        // earlier test cannot change the defaults that the tests expect.
        PlanningDialogTestSupport::forgetSettings("DiaLinePlanning");
        PlanningDialogTestSupport::forgetSettings("DiaWingLines");
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
        // on a service without its six lines.
        ASSERT_TRUE(planning.setPlannedLines(sixLines(), true));
        dialog = std::make_unique<TestDialog>(&planning, &geoLocators);
        table = dialog->findChild<QTableWidget *>("tableLines");
    }

    QPushButton *button(const char *name) { return dialog->findChild<QPushButton *>(name); }
    QPushButton *apply()
    {
        // Standard buttons are fetched through their box by role, so the lookup depends neither on
        // an object name nor on the caption.
        return dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Apply);
    }
    QString cell(int row, int column) { return table->item(row, column)->text(); }
    // Clears the old selection and then adds whole rows one at a time. Existing rows stay selected
    // while further ones are added, which a plain Select without the Rows flag would do for column
    // 0 only.
    void select(std::initializer_list<int> rows)
    {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the names from the working list and not from the table, so it shows the real order of
    // the lines even if the table was not refreshed.
    QStringList names() const
    {
        QStringList list;
        for (int k = 0; k < dialog->workingList().count(); ++k)
            list << dialog->workingList().lineAt(k)->name();
        return list;
    }

    QTemporaryDir dir;
    LinePlanningHandling planning;
    // Takes the address of planning, so planning has to be declared above it. The window uses both
    // services and is declared after them, so it is destroyed first.
    GeoLocatorHandling geoLocators { &planning };
    std::unique_ptr<TestDialog> dialog;
    // Owned by the dialog; it is valid only as long as the dialog from SetUp() lives.
    QTableWidget *table = nullptr;
    MessageBoxWatcher watcher;
};

} // namespace

TEST_F(DiaLinePlanningTest, TableShowsTheLines)
{
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(dialog->windowTitle(), "Line Planning");
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), "Coordinates");
    EXPECT_EQ(cell(0, 0), "1");
    // For the active line the first column shows a word instead of the id, and the cell is
    // disabled, so the line cannot be unchecked there.
    EXPECT_EQ(cell(1, 0), "ACTIVE");
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(table->item(1, 3)->background().color(), QColor(255, 0, 255, 50));
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(cell(0, 6), "E 100.00,N 200.00 to E 150.00,N 250.00");
    EXPECT_EQ(cell(3, 6), "Polyline with 3 vertices");
    EXPECT_EQ(cell(4, 6), "<no coordinates>");
    EXPECT_EQ(cell(2, 3), "100.00");
    EXPECT_EQ(cell(2, 4), QString("90") + QChar(0xB0));
    // The bearing of 359.6 is rounded for display only and is not wrapped: the cell reads 360, not
    // 0.
    EXPECT_EQ(cell(3, 4), QString("360") + QChar(0xB0));
    // L6 runs from (10, 10) to (10, 0), which is due south and gives 180.
    EXPECT_EQ(cell(5, 4), QString("180") + QChar(0xB0));
    EXPECT_EQ(cell(0, 5), "0.00");
    EXPECT_FALSE(apply()->isEnabled());
    select({ 2 });
    Tvl::Testing::screenshot(*dialog, "line_planning");
}

TEST_F(DiaLinePlanningTest, ButtonsFollowTheSelectionAndRecording)
{
    select({ 2 });
    EXPECT_TRUE(button("btnEdit")->isEnabled());
    EXPECT_EQ(button("btnMakeActive")->text(), "Activate");
    // The caption follows the state of the selected line: L3 is enabled, so the button offers to
    // disable it. For the active line below it is switched off and shows its neutral text.
    EXPECT_EQ(button("btnToggleSelection")->text(), "Disable Selection");
    select({ 1 });
    EXPECT_EQ(button("btnMakeActive")->text(), "Deactivate");
    EXPECT_FALSE(button("btnToggleSelection")->isEnabled());
    EXPECT_EQ(button("btnToggleSelection")->text(), "Toggle Selection");
    // This pair contains the top row and the active line. Editing needs a single line, and moving
    // up is off as well.
    select({ 0, 1 });
    EXPECT_FALSE(button("btnEdit")->isEnabled());
    EXPECT_FALSE(button("btnMoveUp")->isEnabled());
    EXPECT_FALSE(button("btnWingLines")->isEnabled());

    dialog->setRecording(true);
    select({ 1 });
    for (const char *name : { "btnEdit", "btnInvert", "btnRemove", "btnMoveUp", "btnMoveDown",
             "btnMakeActive", "btnToggleSelection" })
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Wing and cross lines stay available for the active line during recording, while the buttons
    // that would change, move or remove it are off.
    EXPECT_TRUE(button("btnWingLines")->isEnabled());
    EXPECT_TRUE(button("btnCrossLines")->isEnabled());
    select({ 2 });
    EXPECT_TRUE(button("btnEdit")->isEnabled());
    // Another line can still be edited during recording, but it cannot become the active one.
    EXPECT_FALSE(button("btnMakeActive")->isEnabled());
}

TEST_F(DiaLinePlanningTest, InvertTwiceAndMoveDown)
{
    select({ 0 });
    button("btnInvert")->click();
    // Inverting adds the suffix _INV and swaps the ends; inverting again takes the suffix off
    // instead of adding a second one.
    EXPECT_EQ(cell(0, 1), "L1_INV");
    EXPECT_EQ(cell(0, 6), "E 150.00,N 250.00 to E 100.00,N 200.00");
    button("btnInvert")->click();
    EXPECT_EQ(cell(0, 1), "L1");
    EXPECT_EQ(cell(0, 6), "E 100.00,N 200.00 to E 150.00,N 250.00");
    // The line is back to its first state, yet Apply stays enabled: the edits themselves count,
    // not a comparison with the service.
    EXPECT_TRUE(apply()->isEnabled());

    select({ 2, 4 });
    button("btnMoveDown")->click();
    // Each selected line swaps with the one below it. L3 at row 2 passes L4, and L5 at row 4
    // passes L6, which leaves them at rows 3 and 5.
    EXPECT_EQ(names(), QStringList({ "L1", "L2", "L4", "L3", "L6", "L5" }));
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);
    // The selection moves with the lines, so a second click would go on moving the same ones.
    EXPECT_TRUE(table->selectionModel()->isRowSelected(3, {}));
    EXPECT_TRUE(table->selectionModel()->isRowSelected(5, {}));
    select({ 0 });
    EXPECT_FALSE(button("btnMoveUp")->isEnabled());
}

TEST_F(DiaLinePlanningTest, InPlaceEditsTakeOnlyUsableValues)
{
    table->item(2, 1)->setText("");
    // Events are processed before the cell is read, so that work queued by the edit is done. The
    // refused value is then replaced by the old one.
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(2, 1), "L3");
    table->item(2, 5)->setText("abc");
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(2, 5), "0.00");
    // Refused input does not count as a change, so there is still nothing to apply.
    EXPECT_FALSE(apply()->isEnabled());
    table->item(2, 5)->setText("1250.5");
    QCoreApplication::processEvents();
    // The cell is rewritten with two decimals, while the working list below holds the number that
    // was typed.
    EXPECT_EQ(cell(2, 5), "1250.50");
    EXPECT_DOUBLE_EQ(dialog->workingList().lineAt(2)->startChainage(), 1250.5);
    EXPECT_TRUE(apply()->isEnabled());
    // The check box enables and disables.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    // No events are processed before this check, so the check box has to reach the working list
    // directly.
    EXPECT_FALSE(dialog->workingList().lineAt(0)->isEnabled());
}

TEST_F(DiaLinePlanningTest, ApplyAndTheRecordingRefusal)
{
    select({ 2 });
    button("btnMakeActive")->click();
    EXPECT_EQ(dialog->workingList().activeLineId(), 3);
    EXPECT_EQ(planning.activeLineNumber(), 2);
    dialog->setRecording(true);
    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen()[0].title, "Line Planning");
    EXPECT_EQ(watcher.lastText(),
        "Changes were made to the active line.\nThis is NOT allowed while Recording.");
    // The refused OK loses nothing: the edits stay pending and the service is unchanged, so the
    // same change can be applied once recording ends.
    EXPECT_TRUE(apply()->isEnabled());
    EXPECT_EQ(planning.activeLineNumber(), 2);

    dialog->setRecording(false);
    apply()->click();
    EXPECT_FALSE(apply()->isEnabled());
    EXPECT_EQ(planning.activeLineNumber(), 3);
}

TEST_F(DiaLinePlanningTest, CancelAsksOnlyWithPendingChanges)
{
    auto *cancel
        = dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel);
    // Closing is judged by visibility, so the window has to be shown before each part of the test.
    dialog->show();
    cancel->click();
    EXPECT_TRUE(watcher.seen().isEmpty());
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    select({ 0 });
    button("btnRemove")->click();
    watcher.answerWith(QMessageBox::No);
    cancel->click();
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.lastText(), "Discard the changes? Are you sure?");
    EXPECT_TRUE(dialog->isVisible());
    // After No, the removal is still pending and the working list keeps its 5 lines.
    EXPECT_EQ(dialog->workingList().count(), 5);
    watcher.answerWith(QMessageBox::Yes);
    cancel->click();
    EXPECT_FALSE(dialog->isVisible());
    // After Yes, the removed line is back, because the working list has returned to the 6 lines of
    // the service.
    EXPECT_EQ(dialog->workingList().count(), 6);
    EXPECT_FALSE(dialog->hasUnsavedChanges());
}

TEST_F(DiaLinePlanningTest, AChangeOfTheServiceReplacesPendingEdits)
{
    select({ 0 });
    button("btnRemove")->click();
    EXPECT_EQ(table->rowCount(), 5);
    // The service still has all 6 lines, so its change brings the removed L1 back and drops the
    // pending removal.
    planning.setActiveLine(6, false);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(cell(5, 0), "ACTIVE");
    // Apply keeps its state.
    EXPECT_TRUE(apply()->isEnabled());
}

TEST_F(DiaLinePlanningTest, WingLinesAreAppendedWithNewIds)
{
    select({ 2 });
    whenModal([](QDialog *wing) { wing->accept(); });
    button("btnWingLines")->click();
    // With the wing settings cleared in SetUp(), accepting unchanged gives one line on each side,
    // 20 away from L3. The two names follow the six existing lines, hence mid(6).
    EXPECT_EQ(names().mid(6), QStringList({ "L3_P_-20", "L3_S_20" }));
    EXPECT_EQ(dialog->workingList().lineAt(6)->id(), 7);
    EXPECT_EQ(dialog->workingList().lineAt(7)->id(), 8);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(7, {}));
    EXPECT_TRUE(apply()->isEnabled());
}

TEST_F(DiaLinePlanningTest, LineFileImport)
{
    const QString lnw = dir.filePath("a.lnw");
    {
        QFile file(lnw);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "LNS 1\r\nLIN 2\r\nPTS 100.00 200.00\r\nPTS 150.00 250.00\r\nLNN Line A\r\nEOL\r\n");
    }
    dialog->nextFile = lnw;
    dialog->importLineFile();
    ASSERT_EQ(dialog->workingList().count(), 7);
    EXPECT_EQ(names().last(), "Line A");
    // The highest id in the list is 6, so the imported line gets 7; the active line stays the
    // same.
    EXPECT_EQ(dialog->workingList().lineAt(6)->id(), 7);
    EXPECT_EQ(cell(6, 6), "E 100.00,N 200.00 to E 150.00,N 250.00");
    EXPECT_EQ(dialog->workingList().activeLineId(), 2);

    // The next dialog offers the LNW filter first.
    const QString unnamed = dir.filePath("b.lnw");
    {
        QFile file(unnamed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same points but without the LNN record that named the line above. The import fails
        // and adds nothing, so the count below stays at 7.
        file.write("LIN 2\r\nPTS 100.00 200.00\r\nPTS 150.00 250.00\r\nEOL\r\n");
    }
    dialog->nextFile = unnamed;
    dialog->importLineFile();
    EXPECT_EQ(dialog->askedFilter, "Hypack Line Format(*.lnw)");
    EXPECT_EQ(watcher.lastText(), "Importing Line file Failed.");
    EXPECT_EQ(dialog->workingList().count(), 7);
}

TEST_F(DiaLinePlanningTest, CadImportThroughTheChoiceDialog)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    // Clears the remembered drawing, so that the path offered in the second run can only come from
    // the first run.
    QSettings().remove("DiaImportCad");
    const QString path = dir.filePath("lines.dxf");
    // Group 70 is 0 for both outlines, so neither is flagged as closed. The second one closes only
    // because its fifth vertex repeats the first, which is the case checked below.
    Testing::DxfText()
        .add({ { 0, "LWPOLYLINE" }, { 8, "Survey" }, { 90, "2" }, { 70, "0" }, { 10, "100.0" },
            { 20, "200.0" }, { 10, "150.0" }, { 20, "250.0" } })
        .add({ { 0, "LWPOLYLINE" }, { 8, "Survey" }, { 90, "5" }, { 70, "0" }, { 10, "0.0" },
            { 20, "0.0" }, { 10, "10.0" }, { 20, "0.0" }, { 10, "10.0" }, { 20, "10.0" },
            { 10, "0.0" }, { 20, "10.0" }, { 10, "0.0" }, { 20, "0.0" } })
        .add({ { 0, "POINT" }, { 8, "Marks" }, { 10, "60.0" }, { 20, "60.0" }, { 30, "0.0" } })
        .write(path);

    QString title;
    // Capturing by reference works because importCad() does not return before the dialog is
    // closed, so title and path are still alive when the callback runs.
    whenModal([&](QDialog *shown) {
        auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(shown);
        ASSERT_NE(cad, nullptr);
        title = cad->windowTitle();
        ASSERT_TRUE(cad->loadFile(path));
        cad->OnSelectAll();
        cad->accept();
    });
    dialog->importCad();
    EXPECT_EQ(title, "Import Line(s) from CAD file");
    ASSERT_EQ(dialog->workingList().count(), 9);
    // The default names count from 1 within the import, while the ids go on from the list: Poly 1
    // has id 7 and Poly 3 has id 9.
    EXPECT_EQ(names().mid(6), QStringList({ "Poly 1", "Poly 2", "Poly 3" }));
    EXPECT_EQ(dialog->workingList().lineAt(6)->id(), 7);
    EXPECT_EQ(dialog->workingList().lineAt(8)->id(), 9);
    EXPECT_EQ(dialog->workingList().activeLineId(), 2);
    // The closed outline loses its repeated vertex; the point gets a second one 1 mm north.
    EXPECT_EQ(dialog->workingList().lineAt(7)->geometry().toPolyLine(false).count(), 4u);
    const Tvl::Math::PolyLine3D point
        = dialog->workingList().lineAt(8)->geometry().toPolyLine(false);
    ASSERT_EQ(point.count(), 2u);
    EXPECT_EQ(point[0].x, 60.0);
    EXPECT_EQ(point[1].x, 60.0);
    EXPECT_NEAR(point[1].y, 60.001, 1e-9);
    EXPECT_TRUE(apply()->isEnabled());

    // The next run starts at that drawing; a cancel adds nothing.
    QString offered;
    // Only reads the offered file and cancels; nothing is loaded here, so the count has to stay at
    // 9.
    whenModal([&](QDialog *shown) {
        auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(shown);
        ASSERT_NE(cad, nullptr);
        offered = cad->fileName();
        cad->reject();
    });
    dialog->importCad();
    EXPECT_EQ(offered, path);
    EXPECT_EQ(dialog->workingList().count(), 9);
}

TEST_F(DiaLinePlanningTest, GeoLocatorsAsLines)
{
    dialog->loadGeoLocators();
    EXPECT_EQ(watcher.lastText(), "There are no Geo Locators currently defined.");

    // The locators are added between lock and unlock, and the window is asked to load them only
    // after the unlock.
    auto *collection = geoLocators.collectionWrapper()->lockCollection(false);
    GeoLocator outline("Box", 2, Point3D(0, 0));
    outline.setVertices(lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    outline.setSelected(true);
    collection->add(outline);
    GeoLocator wreck("Wreck", 2, Point3D(500, 600));
    wreck.setSelected(false);
    collection->add(wreck);
    geoLocators.collectionWrapper()->unlockQuietly();

    // The caption of this button ends with the name of the last locator, so the answer gives only
    // its fixed beginning.
    watcher.answerWithText("Only Last ");
    dialog->loadGeoLocators();
    EXPECT_EQ(watcher.seen().last().title, "Line Planning");
    EXPECT_EQ(watcher.lastText().toStdString(),
        "Load Geo Locators as Survey Lines?\n[Count:2, Selected:1]");
    EXPECT_EQ(watcher.seen().last().buttons,
        QStringList({ "Only Selected", "All", "Only Last (Wreck)", "Cancel" }));
    ASSERT_EQ(dialog->workingList().count(), 7);
    EXPECT_EQ(names().last(), "Wreck");
    // Wreck is a single position. To become a line it gets a second vertex 1 mm away, hence the
    // length of 0.001.
    EXPECT_NEAR(dialog->workingList().lineAt(6)->geometry().totalLength(), 0.001, 1e-9);

    watcher.answerWith(QMessageBox::Cancel);
    dialog->loadGeoLocators();
    EXPECT_EQ(dialog->workingList().count(), 7);
    watcher.answerWithText("Only Selected");
    dialog->loadGeoLocators();
    // Only Box was marked as selected, so Wreck is not loaded a second time.
    EXPECT_EQ(names().mid(7), QStringList({ "Box" }));
}

TEST_F(DiaLinePlanningTest, ExportReportsAndOffersTheFile)
{
    Tvl::Planning::PlannedLineExportSettings settings;
    settings.fileName = dir.filePath("out.lnw");
    settings.fileFormat = 3;
    {
        QSettings stored;
        // The export settings live in a sub-group of the window's own group. The scope ends before
        // the window is built, which writes the values out.
        stored.beginGroup("DiaLinePlanning");
        settings.save(stored, "PlannedLineExportSettings");
    }
    // A second window is built here because the fixture's window already existed when the settings
    // were stored.
    TestDialog exporting(&planning, &geoLocators);
    whenModal([](QDialog *exportDialog) { exportDialog->accept(); });
    watcher.answerWith(QMessageBox::Open);
    exporting.exportLines();
    // All 6 lines count as exported, including L5, which has no coordinates.
    EXPECT_EQ(watcher.lastText(), "Exported 6 lines.\nPress open to view the file in notepad.");
    EXPECT_EQ(exporting.shownFile, dir.filePath("out.lnw"));
    EXPECT_TRUE(QFile::exists(dir.filePath("out.lnw")));

    LinePlanningHandling empty;
    TestDialog nothing(&empty, &geoLocators);
    // No whenModal() is queued: with an empty list the message comes instead of the export dialog.
    nothing.exportLines();
    EXPECT_EQ(watcher.lastText(), "No lines found to export. Please define some lines first.");
}

TEST_F(DiaLinePlanningTest, AddCopiesTheFirstSelectedLine)
{
    // Row 3 is given first on purpose. The copy below is made from L3 in row 2, so the first line
    // in table order counts, not the order of selecting.
    select({ 3, 2 });
    whenModal([](QDialog *lineDialog) { lineDialog->accept(); });
    button("btnAdd")->click();
    ASSERT_EQ(dialog->workingList().count(), 7);
    const PlannedLine &added = *dialog->workingList().lineAt(6);
    EXPECT_EQ(added.name(), "Copy of L3");
    EXPECT_EQ(added.id(), 7);
    EXPECT_EQ(added.geometry().segments(), dialog->workingList().lineAt(2)->geometry().segments());
    EXPECT_TRUE(table->selectionModel()->isRowSelected(6, {}));
    EXPECT_EQ(dialog->workingList().activeLineId(), 2);

    // Edit refuses without a single line.
    table->clearSelection();
    // A click on a disabled button does nothing, so the button is enabled by hand to reach the
    // check inside its handler.
    button("btnEdit")->setEnabled(true);
    button("btnEdit")->click();
    EXPECT_EQ(watcher.lastText(), "Please select a line to edit.");
}

TEST_F(DiaLinePlanningTest, AreaClipThroughTheWindow)
{
    {
        QSettings settings;
        settings.beginGroup("DiaClipLines");
        settings.setValue("UseGeoLocator", true);
        settings.setValue("MakeCopy", false);
        settings.setValue("AllSelected", false);
        // With this set, the parts outside the area are cut away and the part inside is kept.
        settings.setValue("ClipOutside", true);
    }
    auto *collection = geoLocators.collectionWrapper()->lockCollection(false);
    GeoLocator box("Box", 2, Point3D(0, 0));
    box.setVertices(lineOf({ { 10, -10 }, { 70, -10 }, { 70, 10 }, { 10, 10 } }));
    collection->add(box);
    geoLocators.collectionWrapper()->unlockQuietly();

    select({ 2 });
    whenModal([](QDialog *clip) { clip->accept(); });
    button("btnClipLines")->click();
    // 60 of the 100 m lie inside (hand calculation).
    EXPECT_EQ(watcher.seen().last().title, "Area Clip");
    // L3 runs from E 0 to E 100 and the box spans E 10 to E 70. The 10 m before it and the 30 m
    // after it are cut, which makes 40 of 100 m.
    EXPECT_EQ(watcher.lastText(), "Lines were sucessfully clipped, 40.0% was clipped off.");
    EXPECT_EQ(cell(2, 6), "E 10.00,N 0.00 to E 70.00,N 0.00");
    EXPECT_TRUE(apply()->isEnabled());
}

TEST_F(DiaLinePlanningTest, AFailedExportNamesItsLine)
{
    PlannedLineList lines = sixLines();
    // Coordinates of 1e12 lie far beyond any place on Earth, so the export is expected to fail on
    // this line and to name it.
    lines.addLine(lineWith(0, "Far", lineOf({ { 1e12, 1e12 }, { 2e12, 2e12 } })), true);
    ASSERT_TRUE(planning.setPlannedLines(lines, true));
    Tvl::Planning::PlannedLineExportSettings settings;
    settings.fileName = dir.filePath("out.waypoints");
    settings.fileFormat = 5;
    {
        QSettings stored;
        stored.beginGroup("DiaLinePlanning");
        settings.save(stored, "PlannedLineExportSettings");
    }
    TestDialog exporting(&planning, &geoLocators);
    whenModal([](QDialog *exportDialog) { exportDialog->accept(); });
    exporting.exportLines();
    EXPECT_EQ(watcher.seen().last().icon, QMessageBox::Critical);
    EXPECT_TRUE(watcher.lastText().startsWith("Error Exporting the lines!\n"));
    EXPECT_TRUE(watcher.lastText().contains("Far"));
    // A failed export leaves no file behind and does not offer to open one.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.waypoints")));
    EXPECT_TRUE(exporting.shownFile.isEmpty());
}

TEST_F(DiaLinePlanningTest, LineByCoverageIsAppended)
{
    PlanningDialogTestSupport::forgetSettings("DiaCreateLineByCoverage");
    auto coverage = std::make_shared<MbeLineCoverage>();
    coverage->lineName = "L12";
    coverage->fileName = "/d/L12.raw";
    // One entry with three parallel lines of 50 m at N 0, N 10 and N -10. Accepting the dialog
    // unchanged turns only one of them into a planned line.
    coverage->entries.push_back({ "MB1", 1, lineOf({ { 0, 0 }, { 50, 0 } }),
        lineOf({ { 0, 10 }, { 50, 10 } }), lineOf({ { 0, -10 }, { 50, -10 } }) });
    // The pointer is converted to MbeLineCoverage_Ptr first, because a QVariant is read back by
    // the type it was stored with.
    planning.addMbeCoverage(QVariant::fromValue(MbeLineCoverage_Ptr(coverage)));
    whenModal([](QDialog *byCoverage) { byCoverage->accept(); });
    button("btnByCoverage")->click();
    ASSERT_EQ(dialog->workingList().count(), 7);
    EXPECT_EQ(names().last(), "Transducer-L12");
    EXPECT_EQ(dialog->workingList().lineAt(6)->note(), "By Mbe Coverage");
    EXPECT_EQ(dialog->workingList().lineAt(6)->id(), 7);
    EXPECT_TRUE(apply()->isEnabled());
}
