/*
 * Runs the statistics dialog on a small grid with known holes, with a recording prompt and a
 * scripted file chooser in place of real message boxes and file dialogs. The fixture points the
 * settings at a temporary folder, as the dialog's choice of pages is kept there. One test watches
 * that both optional pages are destroyed with the dialog. The other follows a whole session: read,
 * check summary and table, export, export again to a full disk, then close.
 */
#include "statistics/DiaStatistics.h"

#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"

#include "testing/FullDisk.h"
#include "testing/RecordingPrompt.h"
#include "testing/ScriptedFileChooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 20 x 20 cells of 1 m at -10 with four hits each, but for a 2 x 2 hole at (5, 5) and one
// cell of one hit at (15, 15).
void fill(Tvl::Grid::Grid &grid)
{
    // With this origin partition (0, 0) starts at coordinate 0, so the centre of column c lies at
    // c + 0.5.
    grid.setOrigin(64.0, 64.0, 1.0, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < 20; ++r) {
            if ((c == 5 || c == 6) && (r == 5 || r == 6))
                continue;
            // 395 cells of four hits and one of a single hit make 1581 points in 396 cells, the
            // figures the summary is checked against.
            const int hits = c == 15 && r == 15 ? 1 : 4;
            for (int h = 0; h < hits; ++h)
                updater.addPoint(c + 0.5, r + 0.5, -10.0);
        }
    }
}

// Keeps the tests away from the user's own settings and from values left by one another.
class DiaStatisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Path and format are set before the first QSettings object is made, because setPath does
        // not affect objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().clear();
    }
    QTemporaryDir m_dir;
};

} // namespace

// The pages left out of the tab widget go with the dialog too.
TEST_F(DiaStatisticsTest, ThePagesGoWithTheDialogShownOrNot)
{
    for (const bool holes : { false, true }) {
        for (const bool volumes : { false, true }) {
            SCOPED_TRACE(
                QStringLiteral("holes %1, volumes %2").arg(holes).arg(volumes).toStdString());
            // Written before the dialog is built, since the pages are looked up right after
            // construction.
            QSettings().setValue(QStringLiteral("DiaStatistics/ShowHoles"), holes);
            QSettings().setValue(QStringLiteral("DiaStatistics/ShowVolumes"), volumes);
            Tvl::Grid::Grid grid;
            // A QPointer turns null when its widget is destroyed, so the deletion can be checked
            // without touching freed memory.
            QList<QPointer<QWidget>> pages;
            {
                DiaStatistics dialog(grid, false, false, false, nullptr,
                    std::make_shared<Tvl::Testing::RecordingPrompt>(),
                    std::make_shared<Tvl::Testing::ScriptedFileChooser>());
                // Searches all widgets of the application rather than the dialog's children: a
                // page left without a parent would escape findChild, and that is the case to
                // catch.
                for (QWidget *widget : QApplication::allWidgets())
                    if (widget->objectName() == QStringLiteral("tabHoles")
                        || widget->objectName() == QStringLiteral("tabVolumes"))
                        pages << widget;
                // Both pages have to exist under every setting; with an empty list the loop after
                // the block would pass without checking anything.
                ASSERT_EQ(pages.size(), 2);
            }
            for (const QPointer<QWidget> &page : pages)
                EXPECT_TRUE(page.isNull());
        }
    }
}

TEST_F(DiaStatisticsTest, SummaryHolesAndExport)
{
    Tvl::Grid::Grid grid;
    fill(grid);
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    auto files = std::make_shared<Tvl::Testing::ScriptedFileChooser>();
    DiaStatistics dialog(grid, false, false, false, nullptr, prompt, files);
    ValidationRules rules;
    // A limit of 2 makes the cell with one hit part of a hole, and a minimum size of 1 lets that
    // single cell count as a hole of its own.
    rules.ExcludeHitCount = 2;
    rules.HoleMinimumHitCount = 1;
    dialog.setValidationRules(rules);
    dialog.setExportFolder(m_dir.path());
    dialog.ReadStatistics();
    const QString summary = dialog.summaryText();
    EXPECT_TRUE(summary.contains("Total Number of Filled Cells: 396")) << summary.toStdString();
    // Without a boundary the holes' search counted the empty cells: the 2 x 2 hole.
    EXPECT_TRUE(summary.contains("Total Number of Empty Cells: 4 (1.00%)")) << summary.toStdString();
    // The 4 empty cells and the cell with one hit: 5 of 396 + 4 = 400.
    EXPECT_TRUE(summary.contains("Number of Excluded Cells (Hit Count < 2): 5 (1.25%)")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Accepted Footprints: 1581 (100.00%)")) << summary.toStdString();
    // Two holes of cells below 2 hits: the 2 x 2 group and the single cell, largest first.
    auto *table = dialog.findChild<QTableWidget *>("tableHoles");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "4");
    EXPECT_EQ(table->item(1, 1)->text(), "1");
    // Column 2 holds the easting: the centre of cell column 15.
    EXPECT_EQ(table->item(1, 2)->text(), "15.50");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("leStatisticsAttribute")->text(),
        "Mean: -10.00, Minimum: -10.00, Maximum: -10.00");

    // The file proposed is taken.
    files->answers << m_dir.path() + "/ExportHoles.txt";
    dialog.OnClickedExportHoles();
    EXPECT_EQ(files->proposed, QStringList { m_dir.path() + "/ExportHoles.txt" });
    QFile file(m_dir.filePath("ExportHoles.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, hence the \r expected
    // below. Index 1 is the second hole, the single cell.
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_TRUE(lines.at(1).startsWith("Hole-")) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith("-1-cells,15.50,15.50\r"));
    EXPECT_EQ(prompt->shown, QStringList { "Exported to file successfully\n" });

    // On a full disk the export says so and an older export of that name stays.
    {
        Tvl::Testing::FullDisk disk(m_dir.filePath("disk"));
        // Where the small disk cannot be mounted this part is skipped and the test goes on.
        if (disk.mounted()) {
            const QString over = disk.filePath(QStringLiteral("ExportHoles.txt"));
            Tvl::Testing::putFileBytes(over, "older export\r\n");
            ASSERT_TRUE(disk.leaveFree(0));
            files->answers << over;
            prompt->shown.clear();
            dialog.OnClickedExportHoles();
            disk.makeRoom();
            // Unchanged bytes show that the failed export had not already emptied or replaced its
            // target.
            EXPECT_EQ(Tvl::Testing::fileBytes(over), "older export\r\n");
            ASSERT_EQ(prompt->shown.size(), 1);
            EXPECT_TRUE(
                prompt->shown[0].startsWith("The holes could not be exported to " + over + ": "))
                << prompt->shown[0].toStdString();
        }
    }

    dialog.show();
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(0);
    // The picture is for looking at and is not checked. It goes to the general temporary folder
    // and so outlasts m_dir.
    dialog.grab().save(QDir::temp().filePath("i60_statistics.png"));
    dialog.reject();
    // SetUp cleared the settings and this test writes none, so a true value can only have been
    // stored by the dialog.
    EXPECT_TRUE(QSettings().value("DiaStatistics/ShowHoles").toBool());
}
