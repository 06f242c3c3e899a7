/*
 * Tests the wizard that creates a trajectory from raw files, mostly through its file and
 * configuration pages. The pages work on a sCreateFromRawData given to them by pointer: they fill
 * their controls from it, and validatePage writes the user's choices back. The tests therefore set
 * the data first, act on the page and then read the data again. Dialogs are replaced by scripted
 * answers, and the files are made in a scratch folder.
 */
#include "FlatSeabedSurvey.h"

#include "settings/EditorSettings.h"
#include "wizard/CreateFromRawWizard.h"
#include "wizard/PageAddFiles.h"
#include "wizard/PageConfig.h"

#include "mbeproc/widgets/SurveyConfigFileWidget.h"
#include "testing/BytesNamedFiles.h"
#include "testing/ScratchSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Overrides the dialog hooks of the page so that no window waits for a user. Folder and group
// files come from the public fields, and error texts are collected in criticals to be compared.
class ScriptedFiles : public PageAddFiles
{
public:
    using PageAddFiles::PageAddFiles;
    QStringList groupFiles;
    QString folder;
    QStringList criticals;

protected:
    QString chooseFolder() override { return folder; }
    QStringList chooseGroupFiles() override { return groupFiles; }
    void showCritical(const QString &text) override { criticals << text; }
    bool askYesNo(const QString &) override { return true; }
};

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test, which runs on with the
    // failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    Tvl::Testing::ScratchSettings dir;
    // The pages under test hold a pointer to this, so it must outlive them. Pages are locals of
    // the tests and go first.
    sCreateFromRawData data;
};

} // namespace

TEST_F(WizardTest, WizardStartsFromTheEditorSettings)
{
    EditorSettings settings;
    settings.rawFiles = QStringList { path("a.tvlraw") };
    settings.vtideFilterPeriod = 30.9;
    settings.vtideAcceptedQuality = { 1, 2, 3, 5 };
    settings.selectedVehicleId = 7;
    CreateFromRawWizard wizard(settings);
    EXPECT_EQ(wizard.windowTitle(), "Create Trajectory From Raw Data Files");
    // The period is cut to whole seconds, not rounded: 30.9 becomes 30.
    EXPECT_EQ(wizard.data().filterPeriod, 30);
    EXPECT_EQ(wizard.data().vehicleId, 7);
    // The last folder follows from the raw file given in the settings, which lies in the scratch
    // folder.
    EXPECT_EQ(wizard.data().lastFolder(), dir.path());
    EXPECT_EQ(wizard.data().fileType, 0);
    // Closing the wizard is what stores its geometry, even with result 0.
    wizard.done(0);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("CreateFromRawWizard/geometry")));
}

TEST_F(WizardTest, FilesAreListedOnceAndOnlyRawFilesPass)
{
    ScriptedFiles page(&data);
    const QString raw = path("a.tvlraw");
    FlatSeabedSurvey::writeRawFile(raw, 1, 3, 10, 10);
    // The same file is given twice in one call and again in a second call, so both ways to a
    // duplicate are covered.
    page.addFilesToList({ raw, raw });
    page.addFilesToList({ raw });
    EXPECT_EQ(page.listedFiles(), QStringList { QDir::toNativeSeparators(raw) });
    EXPECT_TRUE(page.isComplete());
    EXPECT_TRUE(page.validatePage());
    EXPECT_EQ(data.files, page.listedFiles());

    const QString text = path("notes.txt");
    writeText(text, "x");
    // Adding takes any file. The content is checked only in validatePage, which then names the
    // file and keeps the user on the page.
    page.addFilesToList({ text });
    EXPECT_FALSE(page.validatePage());
    ASSERT_EQ(page.criticals.size(), 1);
    EXPECT_EQ(page.criticals[0], "The file:\n" + QDir::toNativeSeparators(text)
            + "\n contains no raw data. Please remove it from the list.");
    page.OnRemoveAll();
    EXPECT_FALSE(page.isComplete());
    // Removing concerns the list only, and the file stays on disk.
    EXPECT_TRUE(QFile::exists(raw));
}

TEST_F(WizardTest, GroupFilesNameTheirFilesBesideThem)
{
    writeText(path("Line0001.pds"), "");
    // Line0001 is written without its extension and is found as Line0001.pds beside the group
    // file. The section header, the comment and the line without an equals sign add to neither
    // list.
    writeText(path("survey.sub"), "[Files]\n# comment\nFile1 = Line0001\nLine0002\n");
    QStringList found;
    QStringList missing;
    PageAddFiles::readGroupFile(path("survey.sub"), found, missing);
    EXPECT_EQ(found, QStringList { path("Line0001.pds") });
    EXPECT_TRUE(missing.isEmpty());

    writeText(path("one.raw"), "");
    writeText(path("lines.log"), "one.raw\ntwo.raw\n");
    ScriptedFiles page(&data);
    page.groupFiles = QStringList { path("lines.log") };
    // The log names two files, of which only one.raw exists. It is listed all the same, and the
    // missing one is told in a single message with the count and an example.
    page.OnAddGroupFile();
    EXPECT_EQ(page.listedFiles(), QStringList { QDir::toNativeSeparators(path("one.raw")) });
    ASSERT_EQ(page.criticals.size(), 1);
    EXPECT_EQ(page.criticals[0],
        "1 file(s) do not exist, for example\nlines.log - " + path("two.raw"));
}

TEST_F(WizardTest, ConfigurationPageShowsVehiclesAndTheVirtualTideByHeightMode)
{
    Tvl::SurveyConfig::SurveyConfiguration one = FlatSeabedSurvey::configuration();
    ASSERT_TRUE(one.saveToFile(path("one.xml")));
    Tvl::SurveyConfig::SurveyConfiguration two = one;
    Tvl::SurveyConfig::Vehicle second = two.vehicles.front();
    second.setId(2);
    second.setName(QStringLiteral("Tender"));
    two.vehicles.append(second);
    Tvl::SurveyConfig::ComputationSettings sensors = two.computationSettings.front();
    // The second vehicle gets its own computation settings with another height mode, so that
    // choosing a vehicle changes whether the virtual tide applies.
    sensors.setId(8);
    sensors.VehicleID = 2;
    sensors.height.HeightMode = 3;
    two.computationSettings.push_back(sensors);
    ASSERT_TRUE(two.saveToFile(path("two.xml")));

    data.surveyConfigFile = path("one.xml");
    data.acceptedQualities = { 1, 2, 3, 4, 7 };
    PageConfig page(&data);
    page.initializePage();
    // The page is never shown, so isVisible would be false for every child. isVisibleTo tells
    // whether the box would appear if the page were. With one vehicle there is nothing to choose,
    // and the box is hidden.
    EXPECT_FALSE(page.findChild<QGroupBox *>(QStringLiteral("gbVehicle"))->isVisibleTo(&page));
    EXPECT_TRUE(page.findChild<QGroupBox *>(QStringLiteral("gbVTide"))->isVisibleTo(&page));
    // Runs of qualities are written as ranges: 1, 2, 3, 4 and 7 give 1-4,7.
    EXPECT_EQ(page.findChild<QLineEdit *>(QStringLiteral("edtQuality"))->text(), "1-4,7");
    EXPECT_TRUE(page.isComplete());

    // A new file name makes the page read the configuration again and fill the vehicle list,
    // without another initializePage.
    page.configurationChooser()->setFileName(path("two.xml"));
    auto *vehicles = page.findChild<QComboBox *>(QStringLiteral("cmbVehicle"));
    ASSERT_EQ(vehicles->count(), 2);
    EXPECT_TRUE(page.findChild<QGroupBox *>(QStringLiteral("gbVehicle"))->isVisibleTo(&page));
    vehicles->setCurrentIndex(1);
    EXPECT_FALSE(page.findChild<QGroupBox *>(QStringLiteral("gbVTide"))->isVisibleTo(&page));
    vehicles->setCurrentIndex(0);
    EXPECT_TRUE(page.findChild<QGroupBox *>(QStringLiteral("gbVTide"))->isVisibleTo(&page));

    // A range that runs downwards holds no quality. The page still passes, and the set ends up
    // empty instead of keeping the former 1-4,7.
    page.findChild<QLineEdit *>(QStringLiteral("edtQuality"))->setText("4-1");
    EXPECT_TRUE(page.validatePage());
    EXPECT_TRUE(data.acceptedQualities.empty());
    EXPECT_EQ(data.vehicleId, 1);
    EXPECT_EQ(data.surveyConfigFile, path("two.xml"));
}

// Add Folder takes the raw files it can open and names those it cannot by their names.
TEST_F(WizardTest, AddFolderNamesTheFilesWhoseNamesAreNotUtf8)
{
    const Tvl::Testing::Utf8FileNames utf8;
    // A named local, so its destructor runs at the end of the test, even after a failed ASSERT,
    // and before the fixture's folder is destroyed.
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    FlatSeabedSurvey::writeRawFile(path("ok.tvlraw"), 1, 3, 10, 10);
    // These files share the extension of the good one, so they differ from it only in their names.
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".tvlraw"));
    ScriptedFiles page(&data);
    page.folder = dir.path();
    page.OnAddFolder();
    EXPECT_EQ(page.listedFiles(), QStringList { QDir::toNativeSeparators(path("ok.tvlraw")) });
    ASSERT_EQ(page.criticals.size(), 1);
    EXPECT_EQ(page.criticals[0],
        Tvl::Testing::undecodableMessage(QDir::toNativeSeparators(dir.path()), ".tvlraw"));
}
