/*
 * Drives the grid export dialog through its widgets, found by object name, and reads the outcome
 * from exportSettings(), from widget states or from the messages it raises. A subclass records
 * messages and gives a preset answer, so accept() runs through without a message box waiting for a
 * click. The cases cover which choices a context offers, how format and attribute restrict other
 * fields, and the checks made on OK. The last one opens the dialog itself at three simulated
 * screen sizes and checks that it fits.
 */
#include "appwidgets/gridexport/DiaExportGrid.h"

#include "testing/ScreenSize.h"
#include "testing/ShownPicture.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/ScreenFitFilter.h"
#include "widgets/paths/PathWidget.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

using Tvl::AppWidgets::DiaExportGrid;
using Tvl::AppWidgets::GridExportContext;
using Tvl::Grid::Export::GridExportSettings;

namespace {

// Replaces the two message methods of the dialog, leaving the rest of its behaviour as it is.
class ProbedExportGrid : public DiaExportGrid
{
public:
    using DiaExportGrid::DiaExportGrid;
    // Holds errors and questions together in the order they came up, so comparing the whole list
    // also proves that no other message appeared.
    QStringList shown;
    int answer = QMessageBox::Yes;

protected:
    void showCritical(const QString &text) override { shown << text; }
    int askQuestion(const QString &text, bool) override
    {
        // The question is recorded before the answer is returned, so a refused question is in the
        // list too. Tests change the answer between two calls of accept().
        shown << text;
        return answer;
    }
};

// The value 255 sets all four option bits, but the inspection area stays unavailable, the boundary
// description empty and the area list without entries until a test fills them.
GridExportContext fullContext()
{
    GridExportContext context;
    context.projectCellSize = 0.5;
    context.referenceLayerAvailable = true;
    context.visibleOptions = 255;
    return context;
}

// Gives null when no child has this type and name. Most callers use the result unchecked, so
// renaming a widget in the dialog makes them crash instead of failing an expectation.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

// Looks the format up by its id, not its label. An id that is not offered gives index -1, which
// leaves the box with no selection, so formats that may be absent are looked up first.
void selectFormat(QWidget &dialog, const char *id)
{
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    format->setCurrentIndex(format->findData(QString::fromLatin1(id)));
}

// The number is the item's data, not its row, so the test does not depend on the order of the
// attributes.
void selectAttribute(QWidget &dialog, int attribute)
{
    auto *box = child<QComboBox>(dialog, "cmbAttribute");
    box->setCurrentIndex(box->findData(attribute));
}

} // namespace

TEST(DiaExportGridTest, FromTheAcquisitionProgramOnlyTwoAreasAndTheProjectGrid)
{
    GridExportSettings last;
    // The last export used an alternative grid with cells of 5.0 and alignment 0. None of this may
    // survive when the context does not offer the alternative.
    last.ExportProjectGrid = false;
    last.GridCellSize = 5.0;
    last.CellAlignment = 0;
    last.InputSelection = 2;
    GridExportContext context = fullContext();
    // 240 is 128 + 64 + 32 + 16, so the bits 1, 2, 4 and 8 for cell size, inspection area,
    // boundary and selected areas are all clear.
    context.visibleOptions = 240;
    ProbedExportGrid dialog(last, context);
    // Needed because isVisible() is false for every child of a window that is not shown, which
    // would make the negative checks below pass for nothing.
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEntireSurvey")->isVisible());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbVisibleArea")->isVisible());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSurveyBoundary")->isVisible());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbInspectionArea")->isVisible());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSelectedArea")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(dialog, "gbAlternative")->isVisible());
    const GridExportSettings result = dialog.exportSettings();
    EXPECT_TRUE(result.ExportProjectGrid);
    EXPECT_EQ(result.CellAlignment, 1);
    // The project's cell size from the context replaces the saved 5.0.
    EXPECT_DOUBLE_EQ(result.GridCellSize, 0.5);
    // No inspection area is offered, so the whole survey is exported.
    EXPECT_EQ(result.InputSelection, 1);
}

TEST(DiaExportGridTest, TheOriginButtonsShowTheirCellsAndTheCheckedCorner)
{
    ProbedExportGrid dialog(GridExportSettings(), fullContext());
    auto *corner = child<QRadioButton>(dialog, "rbCorner");
    auto *centre = child<QRadioButton>(dialog, "rbCenter");
    EXPECT_EQ(corner->iconSize(), QSize(75, 75));
    EXPECT_EQ(centre->iconSize(), QSize(75, 75));
    // Default settings start with the corner checked, which the icon comparisons below build on.
    ASSERT_TRUE(corner->isChecked());
    EXPECT_TRUE(Tvl::Testing::showsPicture(
        corner->icon(), QStringLiteral(":/images/Origin Corner Cell Selected.png")));
    EXPECT_TRUE(
        Tvl::Testing::showsPicture(centre->icon(), QStringLiteral(":/images/Origin Center Cell.png")));
    // The children of an unchecked checkable group box are disabled, and click() does nothing on a
    // disabled button.
    child<QGroupBox>(dialog, "gbAlternative")->setChecked(true);
    centre->click();
    // The corner was not clicked itself: it lost its check to the centre button, and its picture
    // has to follow that as well.
    EXPECT_TRUE(
        Tvl::Testing::showsPicture(corner->icon(), QStringLiteral(":/images/Origin Corner Cell.png")));
    corner->click();
    EXPECT_TRUE(Tvl::Testing::showsPicture(
        corner->icon(), QStringLiteral(":/images/Origin Corner Cell Selected.png")));
    EXPECT_FALSE(Tvl::Testing::screenshot(dialog, QStringLiteral("DiaExportGridOrigins")).isNull());
}

TEST(DiaExportGridTest, AlternativeCellSizesBelowATenthAndTextGiveATenth)
{
    ProbedExportGrid dialog(GridExportSettings(), fullContext());
    child<QGroupBox>(dialog, "gbAlternative")->setChecked(true);
    auto *size = child<QComboBox>(dialog, "cmbCellSize");
    struct Case
    {
        const char *typed;
        double size;
    };
    // The value 0.05 lies below the limit and is raised, "fine" is no number, 0.1 is the limit
    // itself, and 2.5 passes unchanged.
    for (const Case c : { Case { "0.05", 0.1 }, Case { "fine", 0.1 }, Case { "0.1", 0.1 },
             Case { "2.5", 2.5 } }) {
        size->setEditText(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(dialog.exportSettings().GridCellSize, c.size) << c.typed;
        // Even unusable text keeps the alternative grid chosen; it does not fall back to the
        // project grid.
        EXPECT_FALSE(dialog.exportSettings().ExportProjectGrid);
    }
    // Zero is read back as 1.0, while a negative factor is kept.
    child<QDoubleSpinBox>(dialog, "spMultiplier")->setValue(0.0);
    EXPECT_DOUBLE_EQ(dialog.exportSettings().Multiplier, 1.0);
    // A spin box clamps to its range, whose default minimum is 0. With that minimum -2.0 would
    // become 0 and come back as 1.0, so the dialog has to allow negative values.
    child<QDoubleSpinBox>(dialog, "spMultiplier")->setValue(-2.0);
    EXPECT_DOUBLE_EQ(dialog.exportSettings().Multiplier, -2.0);
}

TEST(DiaExportGridTest, TheFormatGivesThePathItsExtension)
{
    QTemporaryDir dir;
    GridExportSettings last;
    last.Format = QStringLiteral("TARVELIN - XYZ");
    last.OutputFile = dir.filePath(QStringLiteral("survey.pts"));
    ProbedExportGrid dialog(last, fullContext());
    auto *path = child<Tvl::Widgets::PathWidget>(dialog, "pathWidget");
    // Opening the dialog leaves the saved path as it was; the extension is exchanged when another
    // format is chosen.
    EXPECT_EQ(path->currentPath(), dir.filePath(QStringLiteral("survey.pts")));
    selectFormat(dialog, "TARVELIN - HYPACK MTX");
    // Folder and base name stay and just the ending changes, from survey.pts to survey.mtx. No
    // file needs to exist for this.
    EXPECT_EQ(path->currentPath(), dir.filePath(QStringLiteral("survey.mtx")));
    EXPECT_EQ(dialog.exportSettings().Format, QStringLiteral("TARVELIN - HYPACK MTX"));
}

TEST(DiaExportGridTest, AttributesFollowFormatsAndDifferencesNeedTheProjectGrid)
{
    ProbedExportGrid dialog(GridExportSettings(), fullContext());
    auto *alternative = child<QGroupBox>(dialog, "gbAlternative");
    auto *attribute = child<QComboBox>(dialog, "cmbAttribute");
    // Checked first, so that the next step shows the attribute actively clearing it.
    alternative->setChecked(true);
    selectAttribute(dialog, 10);
    // Attribute 10 both unchecks and disables the group, which forces the project grid.
    EXPECT_FALSE(alternative->isChecked());
    EXPECT_FALSE(alternative->isEnabled());
    EXPECT_EQ(dialog.exportSettings().LayerID2, 1);
    selectAttribute(dialog, 1);
    EXPECT_TRUE(alternative->isEnabled());
    // Going back to attribute 1 makes the group available again but does not restore the earlier
    // check; the user has to choose it anew.
    EXPECT_FALSE(alternative->isChecked());

    selectFormat(dialog, "TARVELIN - SHOALEST");
    // This format dictates attribute 3 and locks the box. The selection moves by itself, without a
    // call to selectAttribute().
    EXPECT_EQ(attribute->currentData().toInt(), 3);
    EXPECT_FALSE(attribute->isEnabled());
    selectFormat(dialog, "TARVELIN - XYZ");
    EXPECT_TRUE(attribute->isEnabled());
}

TEST(DiaExportGridTest, KmlOnlyForImageFormatsWithACrs)
{
    ProbedExportGrid dialog(GridExportSettings(), fullContext());
    dialog.show();
    auto *kml = child<QCheckBox>(dialog, "cbWriteGeodeticInfo");
    selectFormat(dialog, "TARVELIN - XYZ");
    EXPECT_FALSE(kml->isVisible());
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    // The formats on offer depend on the local GDAL build, so a missing one skips the rest of the
    // test instead of failing it.
    if (format->findData(QStringLiteral("GTiff")) < 0)
        GTEST_SKIP() << "GDAL offers no GTiff here";
    selectFormat(dialog, "GTiff");
    EXPECT_TRUE(kml->isVisible());
    // Visible and enabled are separate here: the image format makes the box appear, yet it cannot
    // be ticked in this setup.
    EXPECT_FALSE(kml->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbExportRGB")->isVisible());
    if (format->findData(QStringLiteral("KMLSUPEROVERLAY")) >= 0) {
        selectFormat(dialog, "KMLSUPEROVERLAY");
        EXPECT_FALSE(kml->isVisible());
    }
}

TEST(DiaExportGridTest, OkChecksTheFileAndEachAreaFile)
{
    QTemporaryDir dir;
    GridExportContext context = fullContext();
    // The ids match SelectedAreaIDs below, and the names become part of the file names.
    for (const int id : { 1, 2, 3 }) {
        Tvl::Util::GeometryEntry area;
        area.id = id;
        area.name = QStringLiteral("Area %1").arg(id);
        area.selected = true;
        context.areas.append(area);
    }
    GridExportSettings last;
    last.Format = QStringLiteral("TARVELIN - XYZ");
    last.InputSelection = 3;
    last.SelectedAreaIDs = { 1, 2, 3 };
    last.ExportFilePerSelArea = true;
    ProbedExportGrid empty(last, context);
    empty.accept();
    // With no output file, accept() stops at this one message and asks nothing about the areas.
    EXPECT_EQ(empty.shown, QStringList { "Please select a file name." });

    last.OutputFile = dir.filePath(QStringLiteral("grid.pts"));
    // An area's file name is the base name, an underscore, the area name and the extension:
    // grid.pts and "Area 2" give "grid_Area 2.pts". Just one of the three exists, so exactly one
    // question is expected.
    QFile existing(dir.filePath(QStringLiteral("grid_Area 2.pts")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ProbedExportGrid dialog(last, context);
    // Shown so that the check after the refused question means something: a dialog that accepted
    // would have hidden itself.
    dialog.show();
    EXPECT_TRUE(dialog.exportSettings().ExportFilePerSelArea);
    dialog.answer = QMessageBox::No;
    dialog.accept();
    EXPECT_EQ(dialog.shown, QStringList { "The file 'grid_Area 2.pts' already exists. Overwrite?" });
    // Answering No leaves the dialog open for another name, and the same object is accepted
    // afterwards.
    EXPECT_TRUE(dialog.isVisible());
    dialog.answer = QMessageBox::Yes;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    last.OutputFile = dir.filePath(QStringLiteral("missing/grid.pts"));
    ProbedExportGrid missing(last, context);
    missing.accept();
    // The message names the folder, not the file, and is the only one.
    EXPECT_EQ(missing.shown,
        QStringList { QStringLiteral("The folder '%1' does not exist.").arg(dir.filePath(QStringLiteral("missing"))) });
}

// At 1920x1080 with 150 % scaling a laptop leaves 1280x720 of room: the dialog opens within it
// with OK and Cancel on the screen, its fields scrolling above them; on a full HD screen it
// shows every field whole. The size it keeps from the larger screen shrinks to the smaller ones.
TEST(DiaExportGridTest, FitsALaptopScreenWithItsButtonsOnIt)
{
    // Clears the application's stored settings so that no size kept from an earlier run affects
    // the first pass.
    QSettings().clear();
    Tvl::Util::ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    // The largest screen comes first on purpose, since the smaller ones then have to cope with a
    // size kept from it.
    for (const QSize &size : { QSize(1920, 1080), QSize(1366, 768), QSize(1280, 720) }) {
        SCOPED_TRACE(size.width());
        // Declared before the dialog, so it is destroyed after it and the simulated screen lasts
        // as long as the dialog does.
        const Tvl::Testing::ScreenSize screen(size);
        GridExportSettings settings;
        DiaExportGrid dialog(settings, fullContext());
        const QImage shot = Tvl::Testing::screenshot(
            dialog, QStringLiteral("export_grid_%1x%2").arg(size.width()).arg(size.height()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame geometry includes the title bar and borders, which also have to fit, unlike
        // the plain widget size.
        EXPECT_TRUE(area.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
        EXPECT_LE(shot.height(), area.height());
        auto *buttons = child<QDialogButtonBox>(dialog, "buttonBox");
        ASSERT_NE(buttons, nullptr);
        for (QAbstractButton *button : buttons->buttons())
            EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << button->text().toStdString();
        auto *fields = dialog.findChild<QScrollArea *>();
        ASSERT_NE(fields, nullptr);
        // Neither may contain the other: buttons inside the scroll area could be scrolled out of
        // sight.
        EXPECT_FALSE(buttons->isAncestorOf(fields) || fields->isAncestorOf(buttons));
        // Whole where the screen has room for every field.
        if (size.height() >= 1080) {
            EXPECT_FALSE(fields->verticalScrollBar()->isVisible());
        }
        dialog.close();
    }
    // If an assertion above returns early, this line is not reached; Qt then drops the filter when
    // the local object is destroyed.
    qApp->removeEventFilter(&filter);
}
