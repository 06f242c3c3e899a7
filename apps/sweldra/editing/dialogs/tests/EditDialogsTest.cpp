/*
 * Tests the dialogs that accept, edit and reject footprints, together with the flag and area
 * arithmetic they build on. The arithmetic is checked with tables of worked cases; the dialogs are
 * constructed without being shown, driven through their widgets and slots, and read back from the
 * same object. Each dialog test starts with empty settings, so a key found later was written
 * during that test. Where OK opens a message box, its answer is queued beforehand, because
 * accept() does not return until the box is closed.
 */
#include "ProjectFixture.h"

#include "editing/dialogs/DiaAcceptAll.h"
#include "editing/dialogs/DiaEditFootPrints.h"
#include "editing/dialogs/DiaReject.h"
#include "editing/dialogs/FootprintStatus.h"
#include "editing/dialogs/RejectEstimate.h"
#include "filterwidgets/widgetAcceptAll.h"
#include "grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

namespace {

// Settings of the dialogs in a folder of their own.
class SettingsFolder
{
public:
    // Declare this before the dialog. Locals are destroyed in reverse order, so the folder then
    // outlasts the dialog and whatever it stores on the way out.
    SettingsFolder()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QSettings().clear();
    }

private:
    QTemporaryDir m_dir;
};

// Answers the next message box with the button.
void answerNextMessageBox(QMessageBox::StandardButton button)
{
    // Call this before the code that opens the box; the timer fires in the box's own event loop.
    // The button is captured by value because this function has returned by then.
    QTimer::singleShot(0, [button] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                // A box without the expected button is closed instead, so the test goes on to a
                // failed expectation and does not hang.
                if (box->button(button))
                    box->button(button)->click();
                else
                    box->close();
            }
        }
    });
}

} // namespace

TEST(RejectEstimate, ShareAndQuestion)
{
    const struct
    {
        double area, survey;
        bool inside, limited;
        // Worked cases: 300 of 100 is 300 %, capped to 100. Outside an area of 30 lies 70 %, or 0
        // with a perimeter limit. Outside an area of 150 gives 100 - 150 = -50, since only the
        // upper end is capped. A survey of 0 returns 0 before the division.
        int share;
    } cases[] = { { 20.0, 100.0, true, false, 20 }, { 21.0, 100.0, true, false, 21 },
        { 300.0, 100.0, true, false, 100 }, { 30.0, 100.0, false, false, 70 },
        { 30.0, 100.0, false, true, 0 }, { 150.0, 100.0, false, false, -50 },
        { 50.0, 0.0, true, false, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(RejectEstimate::share(c.area, c.survey, c.inside, c.limited), c.share)
            << c.area << " " << c.inside;
    // The comparison is strict, so exactly a fifth passes without a question, and so does a
    // negative share.
    EXPECT_FALSE(RejectEstimate::asks(20));
    EXPECT_TRUE(RejectEstimate::asks(21));
    EXPECT_FALSE(RejectEstimate::asks(-50));
    // Two partitions of 128 cells of 0.5 m: 2 x 64^2 x 0.9.
    EXPECT_DOUBLE_EQ(RejectEstimate::surveyArea(2, 64.0, 0.5), 2 * 64.0 * 64.0 * 0.9);
    // 64 / 0.3 is 213.33, of which 213 whole cells count: 63.9 squared times 0.9 is about 3674.9.
    EXPECT_DOUBLE_EQ(RejectEstimate::surveyArea(1, 64.0, 0.3), std::pow(213 * 0.3, 2) * 0.9);
}

TEST(FootprintStatus, RejectAndAcceptByHand)
{
    EXPECT_FALSE(FootprintStatus::asksBeforeEditing(100000));
    EXPECT_TRUE(FootprintStatus::asksBeforeEditing(100001));
    const struct
    {
        quint8 before;
        bool reject;
        bool changed;
        // A footprint already in the wanted state keeps its byte: 0x09 does not gain the changed
        // bit 0x20. Accepting 0x0b clears 0x01 and 0x08, leaving 0x02, and 0x20 makes 0x22.
        // Rejecting 0x18 clears 0x08, leaving 0x10, and 0x05 with 0x20 makes 0x35.
        quint8 after;
    } cases[] = { { 0x00, true, true, 0x25 }, { 0x09, true, false, 0x09 },
        { 0x05, false, true, 0x24 }, { 0x0d, false, true, 0x24 }, { 0x0b, false, true, 0x22 },
        { 0x00, false, false, 0x00 }, { 0x18, true, true, 0x35 } };
    for (const auto &c : cases) {
        Tvl::Data::PingBeam fp;
        fp.flags = c.before;
        EXPECT_EQ(FootprintStatus::setRejected(fp, c.reject), c.changed) << int(c.before);
        EXPECT_EQ(fp.flags, c.after) << int(c.before);
    }
}

TEST(DiaAcceptAll, DefaultsAreaKindsAndNoOptionRefused)
{
    SettingsFolder folder;
    DiaAcceptAll dialog;
    const AcceptAllOptions o = dialog.options();
    EXPECT_TRUE(o.acceptAuto);
    EXPECT_FALSE(o.acceptManual || o.acceptRaw || o.resetZShift || o.resetPingZShift || o.resetClass
        || o.completePings);
    // A requested kind holds only while its own flag is set. Kind 5 with the third flag false
    // falls back to 1, the entire survey; below, 2 with the first flag true stays, and 3 with the
    // second flag false falls back too.
    dialog.setAreaKind(5, true, true, false);
    EXPECT_EQ(dialog.areaKind(), 1);
    EXPECT_FALSE(dialog.lineRadio()->isEnabled());
    dialog.setAreaKind(2, true, false, false);
    EXPECT_EQ(dialog.areaKind(), 2);
    dialog.setAreaKind(3, true, false, false);
    EXPECT_EQ(dialog.areaKind(), 1);

    // Unticking the only option: OK is refused with a message and stores nothing.
    for (QCheckBox *box : dialog.settingsWidget()->findChildren<QCheckBox *>())
        box->setChecked(false);
    answerNextMessageBox(QMessageBox::Ok);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The missing key proves that the refusal came before anything was stored under it.
    EXPECT_FALSE(QSettings().contains("DiaAcceptAll/IncludeAuto"));
}

TEST(DiaEditFootPrints, CellsStatusAndWriteBack)
{
    SettingsFolder folder;
    Tvl::Grid::Grid grid(1.0);
    // The vector gets its full size here, because the list keeps pointers to its elements and
    // growing it later would leave them dangling.
    std::vector<Tvl::Data::PingBeam> beams(3);
    beams[0].cellColumn = 4;
    beams[0].height = -5.0;
    beams[1].cellColumn = 4;
    beams[1].height = -5.2;
    beams[1].flags = 0x05; // rejected by hand
    beams[2].cellColumn = 9;
    beams[2].height = -6.0;
    Tvl::Data::FootprintPCollection_t list;
    for (const auto &b : beams)
        list.push_back(&b);
    DiaEditFootPrints dialog(grid, list, nullptr);
    ASSERT_TRUE(dialog.isConfirmed());
    EXPECT_FALSE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    // Three footprints make two rows, because the first two share column 4.
    ASSERT_EQ(dialog.cellTable()->rowCount(), 2);
    EXPECT_EQ(dialog.cellTable()->item(0, 0)->text(), "[4,0]");
    EXPECT_EQ(dialog.cellTable()->item(0, 1)->text(), "2 (1 Accepted)");
    // The rejected -5.2 is left out, so the cell shows the accepted -5.0 alone. Once both are
    // accepted, the value becomes (-5.0 - 5.2) / 2 = -5.10.
    EXPECT_EQ(dialog.cellTable()->item(0, 2)->text(), "-5.00");
    // Only the footprints of the first cell are listed, not all three.
    ASSERT_EQ(dialog.footprintTable()->rowCount(), 2);

    // Accept the hand-rejected one through its combo.
    auto *combo = qobject_cast<QComboBox *>(dialog.footprintTable()->cellWidget(1, 7));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "REJECT");
    combo->setCurrentIndex(0);
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(dialog.cellTable()->item(0, 1)->text(), "2 (2 Accepted)");
    EXPECT_EQ(dialog.cellTable()->item(0, 2)->text(), "-5.10");

    // The dialog was given const pointers, so the edits need these writable ones, in the same
    // order as the list.
    std::vector<Tvl::Data::PingBeam *> targets;
    for (auto &b : beams)
        targets.push_back(&b);
    ASSERT_TRUE(dialog.writeBackEdits(targets));
    // Accepting 0x05 clears 0x01, keeps the hand mark 0x04 and adds 0x20. The untouched neighbour
    // below does not get the changed bit.
    EXPECT_EQ(beams[1].flags, 0x24);
    EXPECT_EQ(beams[0].flags, 0x00);
}

TEST(DiaEditFootPrints, SingleFootprintTakesItsCellOnly)
{
    SettingsFolder folder;
    Tvl::Grid::Grid grid(1.0);
    std::vector<Tvl::Data::PingBeam> beams(2);
    beams[1].cellColumn = 1;
    beams[1].flags = 0x09;
    Tvl::Data::FootprintPCollection_t list { &beams[0], &beams[1] };
    // The third argument narrows the dialog to that footprint's cell, so one row appears although
    // the list holds two cells.
    DiaEditFootPrints dialog(grid, list, &beams[1]);
    ASSERT_EQ(dialog.cellTable()->rowCount(), 1);
    EXPECT_EQ(dialog.cellTable()->item(0, 1)->text(), "1 (0 Accepted)");
    EXPECT_EQ(dialog.cellTable()->item(0, 5)->text(), "0.00");
    // The row is selected first, because the accept command works on the selection.
    dialog.footprintTable()->selectRow(0);
    dialog.OnAcceptFootPrints();
    // Both beams are handed over although one cell was shown; the edit has to find beams[1] and
    // leave beams[0] alone.
    std::vector<Tvl::Data::PingBeam *> targets { &beams[0], &beams[1] };
    ASSERT_TRUE(dialog.writeBackEdits(targets));
    // From 0x09 both bits are cleared, so only the changed bit is left.
    EXPECT_EQ(beams[1].flags, 0x20);
    EXPECT_EQ(beams[0].flags, 0x00);
}

// The colours the views give the files.
static QColor lineColour(int fileId)
{
    return fileId == 1 ? QColor(200, 30, 40) : QColor(20, 60, 210);
}

class DiaRejectTest : public ProjectFixtures::ProjectFixture
{
protected:
    // As a member it is constructed before SetUp runs, so the settings are redirected before the
    // project is created.
    SettingsFolder folder;
};

TEST_F(DiaRejectTest, DefaultsOutsideSwitchAndTheLargeShareQuestion)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0) });
    Tvl::Math::PolyLine3D polygon;
    // A square of 300 by 300, 90000 square metres, large enough to reach the 100 % cap further
    // down.
    for (const auto &p :
        { std::pair { -100.0, -100.0 }, { 200.0, -100.0 }, { 200.0, 200.0 }, { -100.0, 200.0 } })
        polygon.addPoint(Tvl::Math::Point3D(p.first, p.second));
    Tvl::Util::InspectionArea inspection;
    // The last argument is the current line. With 0 no line is chosen: all points are checked and
    // selectedLineId() gives -1. LinesOfTheSelectedArea passes 1 and gets that line.
    DiaReject dialog(project, lineColour, inspection, polygon, 0);
    EXPECT_TRUE(dialog.isInside());
    EXPECT_TRUE(dialog.allPointsRadio()->isChecked());
    EXPECT_DOUBLE_EQ(dialog.outsideLimit(), 50.0);
    EXPECT_FALSE(dialog.limitCheck()->isChecked());
    EXPECT_FALSE(dialog.inspectionRadio()->isEnabled()); // nothing loaded
    EXPECT_TRUE(dialog.selectionRadio()->isChecked());
    EXPECT_EQ(dialog.areaKind(), 3);
    EXPECT_EQ(dialog.selectedLineId(), -1);
    EXPECT_EQ(dialog.buttonBox()->button(QDialogButtonBox::Ok)->text(), "Reject Inside");
    ASSERT_EQ(dialog.lines().size(), 1u);
    EXPECT_EQ(dialog.lines()[0].name, "a");

    // Ticked first, so the switch to Outside has something to clear. Going back to Inside does not
    // restore the tick.
    dialog.completePingsCheck()->setChecked(true);
    dialog.outsideButton()->click();
    EXPECT_FALSE(dialog.completePingsCheck()->isChecked());
    EXPECT_FALSE(dialog.completePingsCheck()->isEnabled());
    EXPECT_TRUE(dialog.limitCheck()->isEnabled());
    EXPECT_EQ(dialog.buttonBox()->button(QDialogButtonBox::Ok)->text(), "Reject Outside");
    dialog.insideButton()->click();
    EXPECT_FALSE(dialog.completePingsCheck()->isChecked());

    // The polygon covers far more than the one partition of the survey: 100 %.
    answerNextMessageBox(QMessageBox::No);
    dialog.accept();
    // The estimate can be read after the refusal. At 100 it is above the limit of 20, so the
    // question came up, and the queued No kept the dialog from being accepted.
    EXPECT_EQ(dialog.estimatedShare(), 100);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QSettings().contains("DiaReject/geometry"));

    dialog.reject(); // Cancel stores the choices
    // Inside was the last side clicked, hence true. A plain Cancel keeps the choices, while the
    // declined OK above left no geometry key.
    EXPECT_TRUE(QSettings().value("DiaReject/ShowInsideTab").toBool());
    EXPECT_DOUBLE_EQ(QSettings().value("DiaReject/LimitOutsideValue").toDouble(), 50.0);
}

TEST_F(DiaRejectTest, LinesOfTheSelectedArea)
{
    createProject(
        { makeFile(QStringLiteral("a.tvlres"), 0.0), makeFile(QStringLiteral("b.tvlres"), 500.0) });
    Tvl::Math::PolyLine3D polygon;
    for (const auto &p : { std::pair { 2.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 2.0 }, { 2.0, 2.0 } })
        polygon.addPoint(Tvl::Math::Point3D(p.first, p.second));
    DiaReject dialog(project, lineColour, Tvl::Util::InspectionArea(), polygon, 1);
    // The area spans x 2 .. 4, which reaches a.tvlres but not b.tvlres at 500, so one of the two
    // files is offered.
    ASSERT_EQ(dialog.lines().size(), 1u);
    EXPECT_TRUE(dialog.lineRadio()->isChecked());
    EXPECT_EQ(dialog.lineCombo()->currentText(), "a [ID 1]");
    // The current line's swatch has the file's colour in the views.
    const QIcon swatch = dialog.lineCombo()->itemIcon(dialog.lineCombo()->currentIndex());
    const QImage image = swatch.pixmap(swatch.availableSizes().value(0, QSize(16, 16))).toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), lineColour(1));
    EXPECT_EQ(dialog.selectedLineId(), 1);
    dialog.allPointsRadio()->click();
    // Choosing all points replaces the list of lines with a single entry.
    ASSERT_EQ(dialog.lineCombo()->count(), 1);
    EXPECT_EQ(dialog.lineCombo()->itemText(0), "<All Points>");
    // A small share inside: no question, accepted.
    dialog.accept();
    // No answer is queued here, so a question would leave the test waiting. The share has to stay
    // at 20 or below for accept() to go straight through.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_LE(dialog.estimatedShare(), 20);
}
