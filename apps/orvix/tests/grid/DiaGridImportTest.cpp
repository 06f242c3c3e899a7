/*
 * Checks the choices of the grid import dialog: update mode per layer, point file list, area and
 * the validation made at OK. No import is run; the tests set the controls and read the dialog's
 * answers. The fixture prepares a grid with one extra layer that keeps time and redirects
 * QSettings to a temporary directory, since the dialog restores earlier choices from there.
 * Questions, message boxes and the folder picker are answered by callbacks or helper objects, so
 * no test waits for a user.
 */
#include "onlinegrid/DiaGridImport.h"
#include "onlinegrid/GridHandling.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "testing/BytesNamedFiles.h"
#include "testing/FileDialogPicker.h"
#include "testing/ModalAnswer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiaGridImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            m_dir.filePath(QStringLiteral("settings")));
        // The set-up starts with its default layers, and the extra one is appended behind them.
        // The grid is set but not saved to disk.
        GridSetup setup = GridHandling::setupForPath(m_dir.filePath(QStringLiteral("g.grid")));
        Tvl::Grid::GridLayerDefinition timed;
        timed.name = QStringLiteral("Timed");
        timed.layerKind = 4;
        timed.cellKind = 4;
        setup.layers.append(timed);
        ASSERT_TRUE(m_grid.setGridFile(setup, false));
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    QString touch(const char *name) const
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    QList<int> modes(const QComboBox &box) const
    {
        QList<int> values;
        for (int i = 0; i < box.count(); ++i) {
            // Entries without data, such as separators, carry no mode and are skipped.
            if (box.itemData(i).isValid())
                values << box.itemData(i).toInt();
        }
        return values;
    }

    QTemporaryDir m_dir;
    GridHandling m_grid;
    GeoLocatorHandling m_geoLocators;
};

} // namespace

TEST_F(DiaGridImportTest, NewerOnlyIsOfferedForLayersThatKeepTime)
{
    DiaGridImport dialog(m_grid, m_geoLocators, QString(), Tvl::Math::OrientedBox2D());
    // Mode 2 is absent for the first layer. The outer parentheses keep the commas in the braces
    // from splitting the macro arguments.
    EXPECT_EQ((QList<int> { 0, 1, 3, 4, 5, 6 }), modes(*dialog.modeBox()));
    // Index 3 because three default layers come first.
    dialog.layerBox()->setCurrentIndex(3); // "Timed"
    EXPECT_EQ((QList<int> { 0, 1, 2, 3, 4, 5, 6 }), modes(*dialog.modeBox()));
    // Looked up by its data, since the position shifts with separators and with the modes a layer
    // offers.
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(2));
    EXPECT_TRUE(dialog.overwrites());
    EXPECT_TRUE(dialog.newerOnly());
    EXPECT_FALSE(dialog.isDredgingMode());
    EXPECT_EQ(DiaGridImport::modeDescription(2), dialog.modeLabel()->text());
    dialog.reject();

    // The stored mode 2 comes back as mode 0 on a layer without time.
    QSettings().setValue(QStringLiteral("DiaGridImport/SelecedLayerID"), 0);
    DiaGridImport next(m_grid, m_geoLocators, QString(), Tvl::Math::OrientedBox2D());
    EXPECT_EQ(0, next.updateMode());
    EXPECT_EQ(QStringLiteral("??"), DiaGridImport::modeDescription(9));
}

TEST_F(DiaGridImportTest, FilesAreListedOnceAndCounted)
{
    DiaGridImport dialog(m_grid, m_geoLocators, QString(), Tvl::Math::OrientedBox2D());
    const QString file = touch("a.xyz");
    // Covers a duplicate within one call; the next line covers one across calls.
    dialog.addFiles({ file, file });
    dialog.addFiles({ file });
    EXPECT_EQ(QStringList { QDir::toNativeSeparators(file) }, dialog.files());
    EXPECT_EQ(QStringLiteral("Point Files (1)"), dialog.tabs()->tabText(1));
    EXPECT_TRUE(dialog.removeAllButton()->isEnabled());
    EXPECT_FALSE(dialog.removeFileButton()->isEnabled());

    bool answer = false;
    // Captures answer by reference, so changing the variable later changes the reply without
    // setting a new question.
    dialog.setQuestion([&](const QString &) { return answer; });
    dialog.removeAllFiles();
    EXPECT_EQ(1, dialog.files().size());
    answer = true;
    dialog.removeAllFiles();
    EXPECT_TRUE(dialog.files().isEmpty());
    EXPECT_EQ(QStringLiteral("Point Files (0)"), dialog.tabs()->tabText(1));
    // Removing clears the list alone; the file on disk stays.
    EXPECT_TRUE(QFile::exists(file));
}

// Add Folder names the point files it cannot take by their names; a folder of only such files is
// not called empty.
TEST_F(DiaGridImportTest, AddFolderNamesTheFilesWhoseNamesAreNotUtf8)
{
    // Lives until the end of the test, so it covers both the making of the files and the dialog's
    // reading of them.
    const Tvl::Testing::Utf8FileNames utf8;
    DiaGridImport dialog(m_grid, m_geoLocators, QString(), Tvl::Math::OrientedBox2D());
    QStringList told;
    // Records the text and closes the box. Without it the click below would wait in the modal box.
    const Tvl::Testing::ModalAnswer<QMessageBox> answer { [&](QMessageBox &box) {
        told << box.text();
        box.accept();
    } };
    // Declared outside the loop like the dialog: the second folder adds nothing, so the two files
    // of the first round must still be listed.
    QStringList listed;
    for (const bool withReadable : { true, false }) {
        SCOPED_TRACE(withReadable);
        told.clear();
        QTemporaryDir dir;
        // Declared after dir and so destroyed before it: the undecodable files are gone when the
        // temporary directory removes itself.
        const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
        ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".tvlres"));
        if (withReadable) {
            // Created as b, then a, but expected as a, then b, so the list has to be sorted and
            // not in order of creation.
            for (const char *name : { "b.tvlres", "a.tvlres" }) {
                QFile file(dir.filePath(QString::fromLatin1(name)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
            listed << dir.filePath("a.tvlres") << dir.filePath("b.tvlres");
        }
        {
            // The block ends the picker right after the click, before the results are checked.
            const Tvl::Testing::FileDialogPicker picker(dir.path());
            dialog.findChild<QPushButton *>(QStringLiteral("butAddFolder"))->click();
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0],
            Tvl::Testing::undecodableMessage(dir.path(), ".tvlres"));
        EXPECT_EQ(dialog.files(), listed);
    }
}

TEST_F(DiaGridImportTest, ChecksAtOk)
{
    DiaGridImport dialog(m_grid, m_geoLocators, QString(), Tvl::Math::OrientedBox2D());
    int tab = -1;
    // An empty area is no error with the initial choice; it becomes one below when the chart area
    // is chosen.
    EXPECT_TRUE(dialog.area().isEmpty());
    EXPECT_EQ(QStringLiteral("No files selected. Please select files that should be imported."),
        dialog.validationError(tab));
    // The tab number tells the caller which page to show: 1 is the file list, 0 the page with the
    // mode.
    EXPECT_EQ(1, tab);
    // A dredging mode looks at the first file only: its raw file is missing.
    dialog.addFiles({ touch("first.tvlres"), touch("second.tvlres") });
    // The raw file is given to the second file, not the first, so a check that accepted any match
    // would wrongly pass.
    touch("second.tvlraw");
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(4));
    EXPECT_TRUE(dialog.isDredgingMode());
    EXPECT_TRUE(dialog.includesEmptyCells());
    EXPECT_TRUE(dialog.validationError(tab).startsWith(QStringLiteral("For Dredging import")));
    EXPECT_EQ(0, tab);
    // The same files pass in mode 0, which shows that the raw file is required by the dredging
    // mode alone.
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(0));
    EXPECT_TRUE(dialog.validationError(tab).isEmpty());
    // The chart display with no chart area yields no area.
    dialog.chartButton()->setChecked(true);
    EXPECT_EQ(QStringLiteral("No valid area selection. Please change selection."),
        dialog.validationError(tab));

    // Leaves the invalid chart choice, so the picture shows the dialog in a state that passes
    // validation.
    dialog.entireButton()->setChecked(true);
    dialog.tabs()->setCurrentIndex(1);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("DiaGridImport.png")));
}
