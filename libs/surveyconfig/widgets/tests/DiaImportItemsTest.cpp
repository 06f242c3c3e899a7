/*
 * Drives the import dialog in its two uses: built on a configuration, it lists that
 * configuration's items for copying, and built without one, it is filled by loadFile. The cases
 * read the outcome through child widgets found by object name, chiefly the table whose column 0
 * holds the item type with its check box and column 1 the name. Input files are first written to a
 * temporary folder, from the XML fixture or from generated Kongsberg bytes. MessageBoxCatcher
 * answers the message boxes and keeps their texts for checking.
 */
#include "MessageBoxCatcher.h"

#include "decode/tests/KongsbergTestFiles.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/DiaImportItems.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

SurveyConfiguration fixture()
{
    // EXPECT is used because the fatal ASSERT macros only work in functions returning void, so a
    // failed load is reported while the test carries on.
    SurveyConfiguration config;
    EXPECT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml")));
    return config;
}

QStringList typeColumn(const DiaImportItems &dialog)
{
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableItems"));
    QStringList types;
    for (int row = 0; row < table->rowCount(); ++row)
        types << table->item(row, 0)->text();
    return types;
}

TEST(DiaImportItems, CopyModeListsVehiclesAndDevicesOnly)
{
    const SurveyConfiguration config = fixture();
    DiaImportItems dialog(&config);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Copy Items");
    EXPECT_TRUE(dialog.findChild<QWidget *>(QStringLiteral("gbSelectItems"))->isHidden());
    const QStringList types = typeColumn(dialog);
    EXPECT_EQ(types.count("Vehicle"), config.vehicles.size());
    EXPECT_EQ(types.count("Device"), 5);
    // With both counts fixed, the equal total proves that no row of a third type is listed.
    EXPECT_EQ(types.size(), config.vehicles.size() + 5);

    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableItems"));
    auto *count = dialog.findChild<QLabel *>(QStringLiteral("lbSelected"));
    // Starts at row 1 so that only row 0, the vessel, stays checked. This counts on the rows being
    // checked at the start, and the label must follow each change by itself.
    for (int row = 1; row < table->rowCount(); ++row)
        table->item(row, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(count->text().toStdString(), "Selected 1 items.");
    const QList<DiaImportItems::ItemRef> picked = dialog.getSelectedItems();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].itemType, ItemTypeVehicle);
    EXPECT_EQ(picked[0].name.toStdString(), "Survey Vessel");
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(count->text().toStdString(), "None Selected.");
    // The catcher must exist before accept(), because a modal message box with nobody to answer it
    // would block the test.
    MessageBoxCatcher catcher(QMessageBox::Ok);
    dialog.accept();
    EXPECT_EQ(catcher.texts.value(0).toStdString(), "Please select at least one item.");
}

TEST(DiaImportItems, FileListsGeodeticsAndFirstProfile)
{
    QTemporaryDir dir;
    SurveyConfiguration source = fixture();
    // The profile stays in the list without its entries, so the file also proves that a profile
    // with no samples is still offered.
    source.svpProfiles.profiles().front().entries().clear();
    // Upper-case suffix is read as XML all the same.
    const QString path = dir.filePath(QStringLiteral("source.XML"));
    ASSERT_TRUE(source.saveToFile(path));
    DiaImportItems dialog;
    ASSERT_TRUE(dialog.loadFile(path));
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableItems"));
    // Fatal, because item() returns null for a row that does not exist and the next checks
    // dereference it.
    ASSERT_GE(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text().toStdString(), "Geodetic Settings");
    EXPECT_EQ(table->item(1, 0)->text().toStdString(), "Svp");
    EXPECT_EQ(table->item(1, 1)->text().toStdString(), "Empty Profile");

    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<nothing/>");
    // Closing flushes QFile's buffer, so that loadFile finds the bytes on disk.
    file.close();
    MessageBoxCatcher catcher(QMessageBox::Ok);
    EXPECT_FALSE(dialog.loadFile(bad));
    EXPECT_EQ(catcher.texts.value(0).toStdString(),
        "Unable to load Survey Configuration from file, please check the format.");
}

TEST(DiaImportItems, KongsbergAllFileIsSaidToBeForReplayOnly)
{
    // The .all file's systems carry the file's slots (positions from 100000, motion from
    // 200000), which a live EM device's decoder does not deliver.
    QTemporaryDir dir;
    const QString all = dir.filePath(QStringLiteral("survey.all"));
    QFile file(all);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()));
    file.close();
    const QString xml = dir.filePath(QStringLiteral("source.xml"));
    ASSERT_TRUE(fixture().saveToFile(xml));

    struct Case
    {
        QString path;
        bool replayOnly;
    };
    // The XML file is the counter-case: the same steps must give exactly one notice for the .all
    // file and none here. Dialog and catcher are new for each, so texts cannot carry over.
    for (const Case &c : { Case { all, true }, Case { xml, false } }) {
        SCOPED_TRACE(c.path.toStdString());
        DiaImportItems dialog;
        MessageBoxCatcher catcher(QMessageBox::Ok);
        ASSERT_TRUE(dialog.loadFile(c.path));
        // Delivers events queued during loadFile, so that a notice posted for later is also caught
        // before the texts are counted.
        QApplication::processEvents();
        if (c.replayOnly) {
            ASSERT_EQ(catcher.texts.size(), 1);
            EXPECT_TRUE(catcher.texts.first().contains(QStringLiteral("for replay only")))
                << catcher.texts.first().toStdString();
        } else {
            EXPECT_TRUE(catcher.texts.isEmpty()) << catcher.texts.join('|').toStdString();
        }
    }
}

} // namespace
