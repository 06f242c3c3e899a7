/*
 * Drives the line export dialog from outside: settings go in through the constructor, widgets are
 * found by object name and operated, and settings() is read back. The fixture's temporary folder
 * holds the export file name, so the overwrite and missing-folder checks work on real files.
 * Message boxes are answered by a watcher, and the nested details dialog is closed by a timer that
 * has to be armed before the click that opens it.
 */
#include "lineplanning/DiaExportLinePlanning.h"

#include "MessageBoxWatcher.h"
#include "PlanningDialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Planning::PlannedLineExportSettings;

namespace {

// EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
// that returns a pointer. The streamed name tells which widget was missing.
template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class DiaExportLinePlanningTest : public testing::Test
{
protected:
    PlannedLineExportSettings stored(int format, int selection) const
    {
        PlannedLineExportSettings settings;
        settings.fileFormat = format;
        settings.lineSelection = selection;
        settings.fileName = dir.filePath("lines.csv");
        return settings;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DiaExportLinePlanningTest, SelectionTextsAndChoice)
{
    // Selection 1 is stored but no line is selected, so the dialog falls back to all lines and
    // settings() gives 0 instead of the stored 1.
    DiaExportLinePlanning none(stored(1, 1), 0, 4);
    EXPECT_FALSE(child<QRadioButton>(none, "rbOnlySelected")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(none, "rbAll")->isChecked());
    EXPECT_EQ(none.settings().lineSelection, 0);

    DiaExportLinePlanning some(stored(1, 2), 3, 10);
    EXPECT_EQ(child<QRadioButton>(some, "rbOnlySelected")->text(), "Selected Lines (3)");
    EXPECT_EQ(child<QRadioButton>(some, "rbOnlyEnabled")->text(), "Enabled Lines (10)");
    EXPECT_TRUE(child<QRadioButton>(some, "rbOnlyEnabled")->isChecked());
    EXPECT_EQ(some.settings().lineSelection, 2);
    // The dialog is not shown here, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the widget would appear along with its dialog.
    EXPECT_FALSE(child<QComboBox>(some, "cmbTransitionType")->isVisibleTo(&some));
    EXPECT_FALSE(child<QDoubleSpinBox>(some, "spParam1")->isVisibleTo(&some));
}

TEST_F(DiaExportLinePlanningTest, FormatsAndFileNames)
{
    DiaExportLinePlanning dialog(stored(6, 0), 0, 0);
    auto *format = child<QComboBox>(dialog, "cmbFileFormat");
    ASSERT_EQ(format->count(), 7);
    // Entry 3 carries the value 4, so list positions and format values differ; the steps below
    // therefore pick formats through findData().
    EXPECT_EQ(format->itemData(3).toInt(), 4);
    EXPECT_EQ(format->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(dialog, "edtOutputPath")->text(),
        QDir::toNativeSeparators(dir.filePath("lines.csv")));
    EXPECT_FALSE(child<QPushButton>(dialog, "btnDetails")->isEnabled());
    EXPECT_FALSE(child<QLabel>(dialog, "lbRouteInfo")->isVisibleTo(&dialog));

    format->setCurrentIndex(format->findData(3));
    // Switching the format swaps only the extension: lines.csv becomes lines.lnw in the same
    // folder.
    EXPECT_EQ(dialog.settings().fileName, dir.filePath("lines.lnw"));
    EXPECT_EQ(dialog.settings().fileFormat, 3);
    format->setCurrentIndex(format->findData(4));
    EXPECT_TRUE(child<QPushButton>(dialog, "btnDetails")->isEnabled());
    EXPECT_TRUE(child<QLabel>(dialog, "lbRouteInfo")->isVisibleTo(&dialog));
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spRunInOut")->isEnabled());
    child<QCheckBox>(dialog, "cbRunInOut")->click();
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spRunInOut")->isEnabled());
    EXPECT_TRUE(dialog.settings().useRunInOut);
    EXPECT_DOUBLE_EQ(dialog.settings().runInOutLength, 50.0);
    Tvl::Testing::screenshot(dialog, "export_lines");
}

TEST_F(DiaExportLinePlanningTest, OkAsksBeforeOverwritingAndNeedsTheFolder)
{
    MessageBoxWatcher watcher;
    {
        QFile existing(dir.filePath("lines.csv"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    DiaExportLinePlanning dialog(stored(1, 0), 0, 0);
    watcher.answerWith(QMessageBox::No);
    dialog.accept();
    // Rejected is also the result a QDialog starts with, so this shows that accept() returned
    // without accepting.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.lastText(), "The export file already exists, overwrite?");
    watcher.answerWith(QMessageBox::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A folder that went away after the name was chosen.
    PlannedLineExportSettings gone = stored(1, 0);
    gone.fileName = dir.filePath("sub/lines.csv");
    // The folder has to exist while the dialog is built and vanish before accept(), so that the
    // check made on OK is the one under test.
    QDir(dir.path()).mkdir("sub");
    DiaExportLinePlanning later(gone, 0, 0);
    QDir(dir.filePath("sub")).removeRecursively();
    later.accept();
    EXPECT_EQ(later.result(), QDialog::Rejected);
    EXPECT_EQ(watcher.lastText(),
        "The export file folder does not exist, please select valid output file");
}

TEST_F(DiaExportLinePlanningTest, DetailsKeepTheFormatSettings)
{
    PlannedLineExportSettings settings = stored(4, 0);
    settings.specificSettings = { { "Speed", 3.5 } };
    DiaExportLinePlanning dialog(settings, 0, 0);
    // Cancelled: the map stays.
    QTimer::singleShot(50, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            static_cast<QDialog *>(modal)->reject();
    });
    // The click returns only once the nested dialog has closed, so the timer above does its work
    // from inside that dialog's event loop.
    child<QPushButton>(dialog, "btnDetails")->click();
    EXPECT_EQ(dialog.settings().specificSettings.size(), 1);
    QTimer::singleShot(50, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            static_cast<QDialog *>(modal)->accept();
    });
    child<QPushButton>(dialog, "btnDetails")->click();
    // Accepting replaces the single stored entry with a full set of 10, in which the given Speed
    // of 3.5 survives.
    EXPECT_EQ(dialog.settings().specificSettings.size(), 10);
    EXPECT_DOUBLE_EQ(dialog.settings().specificSettings.value("Speed").toDouble(), 3.5);
    // Kept when the format changes afterwards.
    auto *format = child<QComboBox>(dialog, "cmbFileFormat");
    format->setCurrentIndex(format->findData(1));
    EXPECT_EQ(dialog.settings().specificSettings.size(), 10);
}
