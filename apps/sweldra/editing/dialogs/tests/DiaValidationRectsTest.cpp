/*
 * Drives the validation rectangles dialog through its named child widgets and checks counts,
 * progress, the reset of a row and the acceptance rules. One test shows an empty set, the other a
 * row of seven rectangles whose point counts run from 1 to 7, so a count identifies its rectangle.
 * Both store a rule in the settings first, to see whether the dialog takes its rules from there or
 * from the set. The warning box is answered by a timer that is queued before the call that opens
 * it.
 */
#include "editing/dialogs/DiaValidationRects.h"

#include "history/ValidationRectangleCreationOptions.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "util/ProgressDummy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DiaValidationRectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }

    template<typename T>
    static T *child(QWidget &w, const char *name)
    {
        // These are the widgets' object names. findChild returns null when name or type no longer
        // match, and the callers use the result unchecked.
        return w.findChild<T *>(QString::fromLatin1(name));
    }

    // Seven 1 m tiles in a row, each over one filled cell.
    ValidationRectangleContainer sevenTiles()
    {
        grid.setOrigin(0.0, 0.0, 1.0, false);
        {
            // The block ends the updater's life before createRectangles reads the grid.
            Tvl::Grid::GridUpdater updater(grid, 0);
            // Column c receives c + 1 points, so the cells hold 1 to 7 points, 28 in all.
            for (int c = 0; c < 7; ++c)
                for (int k = 0; k <= c; ++k)
                    updater.addPoint(c + 0.5, 0.5, -5.0);
        }
        ValidationRectangleContainer tiles;
        ValidationRectangleCreationOptions options;
        // The template is as large as one cell, and with splitting off each cell's points stay
        // together in one rectangle.
        options.templateArea = Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(0.5, 0.5), 1.0, 1.0, 0.0);
        options.splitEnabled = false;
        options.projectName = QStringLiteral("Quay");
        Tvl::Util::ProgressDummy progress;
        EXPECT_TRUE(tiles.createRectangles(options, grid, progress));
        return tiles;
    }

    QTemporaryDir dir;
    Tvl::Grid::Grid grid;
};

// Closes the next message box with OK and notes its text.
void answerNextBox(QString &text)
{
    // The timer fires once an event loop runs, here the message box's own. The text is captured by
    // reference, so the caller's string must still exist then.
    QTimer::singleShot(0, [&text] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                text = box->text();
                box->accept();
            }
        }
    });
}

} // namespace

TEST_F(DiaValidationRectsTest, AnEmptySetShowsNoCountsAndFullProgressOnTheNewTab)
{
    QSettings().setValue("DiaValidationRects/AcceptedOnEdit", true);
    DiaValidationRects dialog { ValidationRectangleContainer() };
    EXPECT_EQ(child<QTabWidget>(dialog, "tabWidget")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(dialog, "edtRectangleCount")->text(), "Total:0 Accepted:0 To Do:0");
    EXPECT_EQ(child<QLineEdit>(dialog, "edtPointCount")->text(), "Min:0 Max:0");
    EXPECT_EQ(child<QProgressBar>(dialog, "progressBar")->value(), 100);
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbAcceptOnView")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbAcceptOnEdit")->isChecked()); // the last OK's rules
    EXPECT_FALSE(child<QPushButton>(dialog, "btnReset")->isEnabled());
    child<QCheckBox>(dialog, "cbSplit")->click();
    EXPECT_FALSE(child<QSpinBox>(dialog, "spPointCount")->isEnabled());
}

TEST_F(DiaValidationRectsTest, ProgressResetAndRules)
{
    ValidationRectangleContainer tiles = sevenTiles();
    ASSERT_EQ(tiles.rectangles().size(), 7u);
    for (const ValidationRectangle &r : tiles.rectangles()) {
        // Accepts the rectangles with 1, 2 and 3 points and leaves four to do. The cast is needed
        // because the accessor returns const elements; tiles itself is not const.
        if (r.pointCount() <= 3)
            tiles.acceptManually(const_cast<ValidationRectangle *>(&r));
    }
    // The stored rule differs from the set's, so the check below can tell which one the dialog
    // used.
    QSettings().setValue("DiaValidationRects/AcceptedOnEdit", true);
    DiaValidationRects dialog(tiles);
    EXPECT_EQ(child<QTabWidget>(dialog, "tabWidget")->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbAcceptOnEdit")->isChecked()); // the set's own rules
    // 300 / 7 is 42.86 and the bar shows 42: the value is cut, not rounded.
    EXPECT_EQ(child<QProgressBar>(dialog, "progressBar")->value(), 42); // 3 of 7
    EXPECT_EQ(child<QLineEdit>(dialog, "edtPointCount")->text(), "Min:1 Max:7");
    auto *table = child<QTableWidget>(dialog, "tableValRects");
    table->sortItems(1, Qt::DescendingOrder);
    EXPECT_EQ(table->item(0, 1)->text(), "7"); // numeric order
    table->selectRow(6); // one point: accepted
    EXPECT_TRUE(child<QPushButton>(dialog, "btnReset")->isEnabled());
    // Only the selected row loses its acceptance: two of seven remain, and 200 / 7 = 28.57 shows
    // as 28.
    dialog.OnReset();
    EXPECT_EQ(child<QProgressBar>(dialog, "progressBar")->value(), 28);
    EXPECT_TRUE(dialog.overviewText().startsWith("Created:\t"));
    EXPECT_TRUE(dialog.overviewText().contains("Rectangles:\tTotal:7 Accepted:2 To Do:5\n"));

    // The edit rule was found off above, so unticking these two leaves no rule at all.
    for (const char *name : { "cbAcceptOnView", "cbAcceptManually" })
        child<QCheckBox>(dialog, name)->click();
    QString told;
    answerNextBox(told);
    dialog.accept();
    EXPECT_EQ(told, "No acceptance rules set. Please set at least one rule");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refusal also moves the dialog to its third tab.
    EXPECT_EQ(child<QTabWidget>(dialog, "tabWidget")->currentIndex(), 2);
    child<QCheckBox>(dialog, "cbAcceptOnEdit")->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An accepted OK writes the rules to two places, the dialog's own set and the settings for the
    // next empty one.
    EXPECT_TRUE(dialog.rectangles().acceptanceRules().acceptedOnEdit);
    EXPECT_TRUE(QSettings().value("DiaValidationRects/AcceptedOnEdit").toBool());
}
