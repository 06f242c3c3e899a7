/*
 * Checks the dialog that names a new grid file or edits the current one, using real files in a
 * temporary folder. The last constructor argument selects edit mode. The fixture points QSettings
 * into the same temporary directory, so a value kept by one dialog reaches the next within a test
 * but not another test or the user's own settings. Results are read through setup() and
 * validationError(), without pressing OK.
 */
#include "onlinegrid/DiaCreateGrid.h"

#include "grid/widgets/GridLayerDefWidget.h"
#include "onlinegrid/GridHandling.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiaCreateGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        // setPath() below redirects the ini format alone, so QSettings() must use that format by
        // default to end up in the temporary directory.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            m_dir.filePath(QStringLiteral("settings")));
        // The dot in the folder name matters: code that cut the extension from the whole path
        // instead of the file name would give a wrong path.
        QDir(m_dir.path()).mkdir(QStringLiteral("grids.v2"));
        m_folder = m_dir.filePath(QStringLiteral("grids.v2"));
    }
    // Creates an empty file, enough for checks that look at whether a name is taken.
    void touch(const char *name) const
    {
        QFile file(QDir(m_folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
    QString m_folder;
    GridHandling m_grid;
};

} // namespace

TEST_F(DiaCreateGridTest, NewGridProposesTheFirstFreeName)
{
    touch("OrvixGrid.grid");
    touch("OrvixGrid1.grid");
    DiaCreateGrid dialog(m_grid, m_folder, false);
    EXPECT_EQ(QStringLiteral("New Grid File"), dialog.windowTitle());
    // The plain name and number 1 are taken, so the proposal moves on to 2.
    EXPECT_EQ(QStringLiteral("OrvixGrid2"), dialog.fileNameEdit()->text());
    EXPECT_EQ(QStringLiteral("1.00"), dialog.cellSizeBox()->currentText());
    const GridSetup setup = dialog.setup();
    EXPECT_EQ(QDir(m_folder).filePath(QStringLiteral("OrvixGrid2.grid")), setup.path);
    EXPECT_EQ(1.0, setup.cellSize);
    EXPECT_TRUE(setup.layers.isThreeLayerList());
    EXPECT_TRUE(dialog.validationError().isEmpty());
    EXPECT_EQ(16, dialog.cellSizeBox()->count());

    dialog.resize(571, 522);
    dialog.show();
    QCoreApplication::processEvents();
    // Saved in the system's temporary folder, not in m_dir, so the picture remains after the
    // fixture removes its directory.
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("DiaCreateGrid.png")));
}

TEST_F(DiaCreateGridTest, NameAndCellSizeAsTyped)
{
    DiaCreateGrid dialog(m_grid, m_folder, false);
    struct Case
    {
        const char *name;
        const char *size;
        const char *file;
        double cellSize;
    };
    // The last suffix is replaced, so "survey.v1.old" becomes "survey.v1.grid", while a name
    // without one gets ".grid" added. A minus sign is dropped and text that is no number gives 0.
    const Case cases[] = {
        { "survey.v1.old", "-0.5", "survey.v1.grid", 0.5 },
        { "plain", "2.50", "plain.grid", 2.5 },
        { "area", "0.125", "area.grid", 0.125 },
        { "bad", "abc", "bad.grid", 0.0 },
    };
    for (const Case &c : cases) {
        dialog.fileNameEdit()->setText(QString::fromLatin1(c.name));
        dialog.cellSizeBox()->setEditText(QString::fromLatin1(c.size));
        const GridSetup setup = dialog.setup();
        EXPECT_EQ(QString::fromLatin1(c.name), setup.name);
        EXPECT_EQ(QDir(m_folder).filePath(QString::fromLatin1(c.file)), setup.path) << c.name;
        EXPECT_EQ(c.cellSize, setup.cellSize) << c.size;
    }
    // Relies on the last case, which leaves "abc" and thus a size of zero in the box.
    EXPECT_EQ(QStringLiteral("Selected grid cell size is zero, this is not allowed."),
        dialog.validationError());
    // The size is still zero here, so this also fixes the order: an empty name is reported first.
    dialog.fileNameEdit()->clear();
    EXPECT_EQ(QStringLiteral("Grid file name can not be empty."), dialog.validationError());
    touch("taken.grid");
    dialog.fileNameEdit()->setText(QStringLiteral("taken"));
    // A valid size again, so that the existing file is the one thing left to report.
    dialog.cellSizeBox()->setEditText(QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("Grid file already exists, this is not allowed."),
        dialog.validationError());
}

TEST_F(DiaCreateGridTest, CellSizeTexts)
{
    // At least one decimal is shown and further ones as needed, without the binary rounding tail
    // of 0.3.
    EXPECT_EQ(QStringLiteral("0.3"), DiaCreateGrid::cellSizeText(0.3));
    EXPECT_EQ(QStringLiteral("1.0"), DiaCreateGrid::cellSizeText(1.0));
    EXPECT_EQ(QStringLiteral("0.125"), DiaCreateGrid::cellSizeText(0.125));
}

TEST_F(DiaCreateGridTest, CancelKeepsTheCellSizeForTheNextGrid)
{
    {
        // The inner block destroys the first dialog before the settings are read, so the next one
        // can learn the size from the stored settings alone.
        DiaCreateGrid dialog(m_grid, m_folder, false);
        dialog.cellSizeBox()->setEditText(QStringLiteral("0.3"));
        dialog.reject();
    }
    EXPECT_EQ(0.3, QSettings().value(QStringLiteral("DiaCreateGrid/CellSize")).toDouble());
    EXPECT_TRUE(QSettings().contains(QStringLiteral("DiaCreateGrid/geometry")));
    DiaCreateGrid next(m_grid, m_folder, false);
    EXPECT_EQ(QStringLiteral("0.3"), next.cellSizeBox()->currentText());
    EXPECT_EQ(0.3, next.setup().cellSize);
}

TEST_F(DiaCreateGridTest, EditModeShowsTheCurrentGrid)
{
    const QString path = QDir(m_folder).filePath(QStringLiteral("Online.grid"));
    GridSetup setup = GridHandling::setupForPath(path);
    setup.cellSize = 0.25;
    // Both steps are needed: setGridFile() makes this the current grid, and saveGrid() writes the
    // file that the name check must then tolerate.
    ASSERT_TRUE(m_grid.setGridFile(setup, false));
    ASSERT_TRUE(m_grid.saveGrid());
    ASSERT_TRUE(QFile::exists(path));

    DiaCreateGrid dialog(m_grid, m_folder, true);
    EXPECT_EQ(QStringLiteral("Edit Grid"), dialog.windowTitle());
    EXPECT_EQ(QStringLiteral("Online"), dialog.fileNameEdit()->text());
    EXPECT_EQ(QStringLiteral("0.25"), dialog.cellSizeBox()->currentText());
    const Tvl::Grid::GridLayerDefinitionList layers = dialog.layerWidget()->layers();
    ASSERT_EQ(3, layers.size());
    EXPECT_EQ(QStringLiteral("Default"), layers.at(0).name);
    // The unchanged name, or only its letter case changed, passes although the file exists.
    EXPECT_TRUE(dialog.validationError().isEmpty());
    dialog.fileNameEdit()->setText(QStringLiteral("ONLINE"));
    EXPECT_TRUE(dialog.validationError().isEmpty());
    // Any other existing file is still refused, so the exception covers the grid's own name alone.
    touch("Other.grid");
    dialog.fileNameEdit()->setText(QStringLiteral("Other"));
    EXPECT_FALSE(dialog.validationError().isEmpty());

    dialog.fileNameEdit()->setText(QStringLiteral("Online"));
    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("DiaCreateGrid-edit.png")));
}

TEST_F(DiaCreateGridTest, EditModeWithoutAWrittenGridStartsWithoutName)
{
    // No grid file was set on m_grid, and edit mode does not fall back to a proposed name as a new
    // grid does.
    DiaCreateGrid dialog(m_grid, m_folder, true);
    EXPECT_TRUE(dialog.fileNameEdit()->text().isEmpty());
}
