/*
 * Exercises the ENC layer page with its folder dialog, scan question and URL opening replaced by
 * overrides that give prepared answers and record the calls. Display settings travel through the
 * layer's property map, while the list of chart folders lives in a global catalogue file that
 * writeTo saves; the layer itself only carries EncFolderHash. Folder edits ask for a rescan, and
 * the scan is what takes a changed subfolder choice into the catalogue. The remaining tests cover
 * the narrow table, file names that are not UTF-8 and a disk too full to save on.
 */
#include "view/widgets/EncLayerSettingsWidget.h"

#include "testing/BytesNamedFiles.h"
#include "testing/FullDisk.h"
#include "testing/MessageBoxNotes.h"
#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/tests/EncTestSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::EncLayerSettingsWidget;

namespace {

// Answers the dialogs and records the addresses it was asked to open.
class TestEncPage : public EncLayerSettingsWidget
{
public:
    // Answers are used up from the front, one for each dialog. When none is left the dialog
    // returns an empty string, as if cancelled.
    QStringList folderAnswers;
    // Keeps the folder each dialog was asked to open at, so a test can see what the page
    // remembers.
    QStringList startFolders;
    // Cancel is the default, so a test must choose another answer before a scan really runs.
    ScanChoice scanAnswer = ScanChoice::Cancel;
    int scanQuestions = 0;
    QList<QUrl> opened;

protected:
    QString askFolder(const QString &startFolder) override
    {
        startFolders.append(startFolder);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    ScanChoice askScanChoice() override
    {
        ++scanQuestions;
        return scanAnswer;
    }
    void openUrl(const QUrl &url) override { opened.append(url); }
};

// Each test runs on a new fixture object, and so on a new page and a new temporary folder.
class EncPageTest : public testing::Test
{
protected:
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTableWidget *table() { return child<QTableWidget>("tableFolders"); }
    QString status() { return child<QLabel>("lbScanStatus")->text(); }
    // Looking the child up as QAbstractButton lets the same helper press push buttons and tool
    // buttons alike.
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    void read(const QVariantMap &properties)
    {
        LayerSettings layer;
        layer.Type = 8;
        layer.properties = properties;
        page->readFrom(layer);
    }
    // The map starts with nothing but a stray key, so the result shows both what the page writes
    // by itself and whether foreign keys are dropped. Calling this also saves the folder
    // catalogue, which some tests rely on.
    QVariantMap written()
    {
        LayerSettings layer;
        layer.Type = 8;
        layer.properties = { { "Stray", 1 } };
        page->writeTo(layer);
        return layer.properties;
    }
    // The answer has to be queued before the click, because the click runs the page's handler,
    // dialog included, before it returns.
    void addFolder(const QString &path)
    {
        page->folderAnswers.append(path);
        click("btnAdd");
    }

    // Members are built in this order and destroyed in reverse, so the test settings are in place
    // before the page is created and outlive it.
    EncTestSettings settings;
    QTemporaryDir folders;
    std::unique_ptr<TestEncPage> page = std::make_unique<TestEncPage>();
};

} // namespace

TEST_F(EncPageTest, LayerWithoutMarinerSettingsShowsTheDefaults)
{
    ASSERT_TRUE(settings.isScratch());
    EXPECT_EQ(page->layerKind(), 8);
    // This is the text before any layer was read. Reading a layer while no folder is known changes
    // it to the one checked at the end.
    EXPECT_EQ(status(), "Status: No Cells found.");
    // The stored depth of 30.0 does not show. Without MsShallowDepth the page falls back to its
    // defaults, 7.0 for the safe depth, and the tests that store other mariner values pass
    // MsShallowDepth along with them.
    read({ { "MsSafetyDepth", 30.0 } });
    EXPECT_EQ(child<QDoubleSpinBox>("spShallow")->text(), "3.0");
    EXPECT_EQ(child<QDoubleSpinBox>("spSafe")->text(), "7.0");
    EXPECT_EQ(child<QDoubleSpinBox>("spDeep")->text(), "16.0");
    EXPECT_FALSE(child<QCheckBox>("cbDrawDepthContours")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbDrawSoundings")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbNoDataTransparent")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rbPaperChart")->isChecked());
    EXPECT_EQ(status(), "No Folders defined.");
}

TEST_F(EncPageTest, WriteGivesExactlyTheTenKeysAndSavesTheCatalogue)
{
    read({ { "MsShallowDepth", 2.0 }, { "MsGraphicsStyle", 0 }, { "ColorScheme", 3 }, { "MsBoundaryStyle", 1 } });
    EXPECT_TRUE(child<QRadioButton>("rbSimplified")->isChecked());
    addFolder(folders.path());
    const QVariantMap map = written();
    // Sorted as the map sorts its keys. The stray key that written() put in must not be among
    // them.
    const QStringList keys { "ColorScheme", "DrawTransparentNoData", "EncFolderHash", "MsBoundaryStyle",
        "MsDeepDepth", "MsDrawDepthContours", "MsDrawSoundings", "MsGraphicsStyle", "MsSafetyDepth",
        "MsShallowDepth" };
    EXPECT_EQ(map.keys(), keys);
    // Three values differ from those read: ColorScheme goes from 3 to 1, MsBoundaryStyle from 1 to
    // 2 and MsGraphicsStyle from 0 to 4. The page writes the values of its own choices and does
    // not pass unknown ones through.
    EXPECT_EQ(map.value("ColorScheme").toInt(), 1);
    EXPECT_EQ(map.value("MsBoundaryStyle").toInt(), 2);
    EXPECT_EQ(map.value("MsGraphicsStyle").toInt(), 4);
    EXPECT_DOUBLE_EQ(map.value("MsShallowDepth").toDouble(), 2.0);
    EXPECT_NE(map.value("EncFolderHash").toUInt(), 0u);
    child<QRadioButton>("rbPaperChart")->setChecked(true);
    EXPECT_EQ(written().value("MsGraphicsStyle").toInt(), 5);

    // A catalogue object built afresh sees the folder, so written() saved it to the file and did
    // not just change the page's copy. A newly added folder includes its subfolders.
    Tvl::Enc::EncCatalog saved(true);
    ASSERT_EQ(saved.folders.size(), 1u);
    EXPECT_EQ(saved.folders[0].path, folders.path());
    EXPECT_TRUE(saved.folders[0].includeSubfolders);
}

TEST_F(EncPageTest, AnyStyleButFiveIsSimplified)
{
    for (int style : { 4, 0, 7 }) {
        read({ { "MsShallowDepth", 3.0 }, { "MsGraphicsStyle", style } });
        EXPECT_TRUE(child<QRadioButton>("rbSimplified")->isChecked()) << style;
    }
    // The loop leaves the simplified button checked, so this read has to switch the choice back.
    read({ { "MsShallowDepth", 3.0 }, { "MsGraphicsStyle", 5 } });
    EXPECT_TRUE(child<QRadioButton>("rbPaperChart")->isChecked());
}

TEST_F(EncPageTest, AListedFolderIsNotAddedTwiceButOtherCaseIs)
{
    read({});
    // This folder is never created on disk; adding it to the list does not depend on that.
    const QString path = folders.path() + "/Charts";
    addFolder(path);
    EXPECT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(status(), "Please Rescan.");
    // The cell's text may be shortened to fit the column, so the full path is kept in the item's
    // user data and in the tooltip.
    EXPECT_EQ(table()->item(0, 0)->data(Qt::UserRole).toString(), path);
    EXPECT_EQ(table()->item(0, 0)->toolTip(), path);
    auto *mode = qobject_cast<QComboBox *>(table()->cellWidget(0, 1));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentText(), "Incl. Subfolders");
    EXPECT_EQ(mode->toolTip(), "Scan subfolders for cells too?");

    // The same path again is ignored. Paths are compared with case, so "charts" becomes a second
    // row beside "Charts".
    addFolder(path);
    EXPECT_EQ(table()->rowCount(), 1);
    addFolder(folders.path() + "/charts");
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(page->catalog().folders.size(), 2u);
    // A cancelled dialog keeps the start folder.
    click("btnAdd");
    // No answer was queued for the last click, so the dialog counted as cancelled. It was opened
    // at the folder added last, and that folder stays remembered.
    EXPECT_EQ(page->startFolders.last(), folders.path() + "/charts");
    EXPECT_EQ(page->lastFolder(), folders.path() + "/charts");
}

TEST_F(EncPageTest, RemovingRowsAndExploring)
{
    read({});
    // With an empty table neither button has a row to work on, and both must do nothing.
    click("btnRemove");
    click("btnExplore");
    EXPECT_TRUE(page->opened.isEmpty());
    addFolder(folders.path() + "/A");
    addFolder(folders.path() + "/B");
    table()->setCurrentCell(1, 0);
    click("btnExplore");
    ASSERT_EQ(page->opened.size(), 1);
    EXPECT_EQ(page->opened[0].toString(), "file:///" + QDir::toNativeSeparators(folders.path() + "/B"));
    click("btnRemove");
    EXPECT_EQ(status(), "Please Rescan.");
    // Removing a row does not change the remembered folder, even when it is that very folder.
    EXPECT_EQ(page->lastFolder(), folders.path() + "/B");
    table()->setCurrentCell(0, 0);
    click("btnRemove");
    // Removing the last row clears the status, unlike reading a layer with no folders, which shows
    // a text.
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(page->catalog().folders.empty());
}

TEST_F(EncPageTest, ScanningAsksWhenAFolderIsKnown)
{
    read({});
    click("btnScanCells");
    // With no folders the scan stops before the question is asked.
    EXPECT_EQ(page->scanQuestions, 0);
    EXPECT_EQ(status(), "No Folders defined.");

    addFolder(folders.path());
    // The prepared answer is still Cancel, so the question is counted but no scan runs and the
    // status stays.
    click("btnScanCells");
    EXPECT_EQ(page->scanQuestions, 1);
    EXPECT_EQ(status(), "Please Rescan.");
    page->scanAnswer = EncLayerSettingsWidget::ScanChoice::ChangesOnly;
    click("btnScanCells");
    EXPECT_EQ(page->scanQuestions, 2);
    // The folder is empty, so the scan finishes without cells. The folder itself stays in the
    // catalogue.
    EXPECT_EQ(status(), "No Cells found in folder(s).");
    ASSERT_EQ(page->catalog().folders.size(), 1u);
    EXPECT_EQ(page->catalog().folders[0].path, folders.path());
}

// Cells copied from an old share, in the folder and below it, whose names (or a folder's on the
// way) are not UTF-8: the scan cannot read them, so it names each, with and without sub-folders.
TEST_F(EncPageTest, AScanNamesTheCellsWhoseNamesAreNotUtf8)
{
    const Tvl::Testing::Utf8FileNames utf8;
    const QString charts = folders.filePath("charts");
    ASSERT_TRUE(QDir().mkpath(charts + "/sub"));
    // Created before the oddly named files, so that a failed ASSERT below, which leaves the
    // function early, still destroys it.
    const Tvl::Testing::UndecodableCleanup cleanup(charts);
    ASSERT_TRUE(Tvl::Testing::makeBytesNamedFolder(charts, "D\xfcr"));
    // The byte 0xFC is not valid in UTF-8. Three of the four files have it in their own name or in
    // their folder's name; ok.000 does not and must not be reported.
    for (const char *file : { "ok.000", "top\xfc.000", "sub/M\xfcller.000", "D\xfcr/a.000" })
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(charts, file, "not a cell"));
    read({});
    addFolder(charts);
    page->scanAnswer = EncLayerSettingsWidget::ScanChoice::Full;
    const QString told = "Files of " + charts
        + " whose names are not valid UTF-8, so that they cannot be opened; rename them to take them:\n";
    // The mode is the index in the subfolder box: 1 scans below the folder and names three files,
    // 0 takes the folder alone and names one. Names are relative to the folder and in sorted
    // order, and the bad byte is spelt out as the text \xFC.
    const struct
    {
        int mode;
        QString names;
    } cases[] = {
        { 1, "D\\xFCr/a.000\nsub/M\\xFCller.000\ntop\\xFC.000" },
        { 0, "top\\xFC.000" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        qobject_cast<QComboBox *>(table()->cellWidget(0, 1))->setCurrentIndex(c.mode);
        QStringList boxes;
        {
            // The inner block limits the recording to this one scan and ends it before the list is
            // compared.
            Tvl::Testing::MessageBoxNotes notes(boxes);
            click("btnScanCells");
        }
        // One box must name all the files, not one box for each file.
        EXPECT_EQ(boxes, QStringList { told + c.names });
    }
}

TEST_F(EncPageTest, SubfolderChoiceChangesTheHashOnlyAfterAScan)
{
    read({});
    addFolder(folders.path());
    const unsigned before = written().value("EncFolderHash").toUInt();
    auto *mode = qobject_cast<QComboBox *>(table()->cellWidget(0, 1));
    ASSERT_NE(mode, nullptr);
    // Changing the box only asks for a rescan. The hash written next is the same as before, since
    // the catalogue has not taken over the new choice yet.
    mode->setCurrentIndex(0);
    EXPECT_EQ(status(), "Please Rescan.");
    EXPECT_EQ(written().value("EncFolderHash").toUInt(), before);
    page->scanAnswer = EncLayerSettingsWidget::ScanChoice::Full;
    click("btnScanCells");
    ASSERT_EQ(page->catalog().folders.size(), 1u);
    // The scan has carried the choice from the table row into the catalogue.
    EXPECT_FALSE(page->catalog().folders[0].includeSubfolders);
}

TEST_F(EncPageTest, NarrowTableKeepsTwentyPixelsForThePath)
{
    read({});
    addFolder(folders.path() + "/a/rather/long/folder/name/for/charts");
    // Forty pixels are too few for both columns, which forces the path column down to its lower
    // limit.
    table()->setFixedWidth(40);
    page->show();
    QCoreApplication::processEvents();
    // The change of size makes the page work out its columns again with the table at its narrow
    // width.
    page->resize(page->width() + 10, page->height());
    EXPECT_EQ(table()->columnWidth(0), 20);
    const QString shown = table()->item(0, 0)->text();
    // The path is cut to at most 15 pixels, which leaves 5 of the column's 20 free.
    EXPECT_LE(QFontMetrics(table()->font()).horizontalAdvance(shown), 15);

    // setFixedWidth() set the minimum and the maximum together, so both have to be lifted before
    // the table can grow again.
    table()->setMinimumWidth(0);
    table()->setMaximumWidth(QWIDGETSIZE_MAX);
    QCoreApplication::processEvents();
    page->resize(460, 420);
    QCoreApplication::processEvents();
    EXPECT_GT(table()->columnWidth(0), 20);
    const QImage image = page->grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("EncLayerSettingsWidget.png"));
}

// OK on a full disk: the old catalogue stays and the user is told which file and why.
TEST_F(EncPageTest, ACatalogueThatCannotBeSavedKeepsTheOldFileAndIsTold)
{
    // The test overwrites the global catalogue file, so it stops here unless the settings are
    // scratch ones.
    ASSERT_TRUE(settings.isScratch());
    const QString path = Tvl::Enc::EncCatalog::globalFilePath();
    Tvl::Testing::FullDisk disk(QFileInfo(path).absolutePath());
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // As the layer dialog shows the page: read first, which sets up the folder table.
    read({});
    // Forty folders make the new catalogue big enough that saving must still fail with one disk
    // page free.
    for (int i = 1; i <= 40; ++i) {
        const QString folder = folders.filePath(QString("charts %1").arg(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        addFolder(folder);
    }
    const QByteArray old = "[EncFolders]\nEncFolderCount=0\n";
    // With no bytes free there is no room for any new data; with one page free a write may begin
    // and then run out. The old file must survive both.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        // The old file has to be put in place before the disk is filled, as there would be no room
        // for it afterwards.
        Tvl::Testing::putFileBytes(path, old);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QStringList told;
        {
            Tvl::Testing::MessageBoxNotes notes(told);
            written();
        }
        // Room is made again at the end of each pass, so the next one can write the old file and
        // the save after the loop can succeed.
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
        const QString prefix
            = QString("The ENC folders and cells were not saved to '%1': ").arg(path);
        ASSERT_EQ(told.size(), 1);
        // The reason after the prefix comes from the system and may vary, so only its presence is
        // checked.
        EXPECT_TRUE(told[0].startsWith(prefix) && told[0].size() > prefix.size())
            << told[0].toStdString();
    }
    // With room again, the same page saves without a message and all 40 folders arrive. The failed
    // attempts lost nothing from its list.
    QStringList told;
    {
        Tvl::Testing::MessageBoxNotes notes(told);
        written();
    }
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(Tvl::Enc::EncCatalog(true).folders.size(), 40u);
}
