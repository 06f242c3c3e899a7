#include "testing/BytesNamedFiles.h"
#include "testing/ModalAnswer.h"
#include "testing/ShownPicture.h"
#include "testing/WidgetScreenshot.h"
#include "wizard/NewProjectPageAuxFiles.h"
#include "wizard/NewProjectPageName.h"
#include "wizard/NewProjectPageRawInput.h"
#include "wizard/NewProjectPageSetup.h"
#include "wizard/NewProjectWizard.h"

#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTime>
#include <QToolButton>

#include <utime.h>

namespace {

using namespace Tvl::SurveyConfig;

void touch(const QString &path, qint64 secondsSince1970)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    utimbuf times { secondsSince1970, secondsSince1970 };
    ::utime(QFile::encodeName(path).constData(), &times);
}

SurveyConfiguration withSystems(bool laser, bool multibeam)
{
    SurveyConfiguration configuration;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    if (multibeam) {
        SystemMultibeam mbe(MbeManufacturerGeneric, MbeModelGenericCombined);
        mbe.setId(4);
        mbe.setName(QStringLiteral("EM"));
        vehicle.getSystems().append(mbe.clone());
    }
    if (laser) {
        for (int id : { 8, 9 }) {
            SystemLaser scanner;
            scanner.setId(id);
            scanner.setName(QStringLiteral("Scan%1").arg(id));
            vehicle.getSystems().append(scanner.clone());
        }
    }
    configuration.vehicles.append(vehicle);
    return configuration;
}

TEST(NewProjectWizardTest, PagesAndTitles)
{
    NewProjectWizard wizard(sNewProject {});
    EXPECT_EQ(wizard.windowTitle(), "Create New Project");
    EXPECT_EQ(wizard.page(1)->title(), "Select Raw Data Files  [Step 1]");
    EXPECT_EQ(wizard.page(2)->title(), "Sound Velocity and Vessel Setup [Step 2]");
    EXPECT_EQ(wizard.page(3)->title(), "Data Selection [Step 3]");
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        wizard.resize(720, 620);
        wizard.show();
        wizard.next();
        wizard.grab().save(QDir(folder).filePath("corvane-wizard.png"));
    }
}

TEST(NewProjectWizardTest, TheReferenceDateButtonShowsTheImportPicture)
{
    NewProjectWizard wizard(sNewProject {});
    const auto *button = wizard.findChild<QToolButton *>(QStringLiteral("btnLoadRef"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Tvl::Testing::showsPicture(button->icon(), QStringLiteral(":/Resources/Import.png")));
    for (const int id : wizard.pageIds())
        if (wizard.page(id)->isAncestorOf(button))
            wizard.setStartId(id);
    wizard.resize(720, 620);
    EXPECT_FALSE(Tvl::Testing::screenshot(wizard, QStringLiteral("CorvaneAuxiliaryFiles")).isNull());
}

TEST(NewProjectWizardTest, MultibeamOnlySkipsTheDataSelection)
{
    sNewProject record;
    NewProjectPageAuxFiles aux(&record);
    NewProjectPageName name(&record);
    aux.initializePage();
    EXPECT_EQ(aux.nextId(), NewProjectWizard::PageName);
    name.initializePage();
    EXPECT_EQ(name.title(), "Select Project File [Step 3]");
    record.surveyConfig = withSystems(true, true);
    EXPECT_EQ(aux.nextId(), NewProjectWizard::PageSetup);
    name.initializePage();
    EXPECT_EQ(name.title(), "Select Project File [Step 4]");
}

TEST(NewProjectWizardTest, InternalProfileCountIsShownOnce)
{
    sNewProject record;
    NewProjectPageAuxFiles aux(&record);
    aux.svpRecordCount = 12;
    aux.enableControls();
    aux.enableControls();
    EXPECT_EQ(aux.svpInternalButton()->text(),
        "From the internal Svp Records of the raw files (found 12 records)");
    EXPECT_TRUE(aux.svpInternalButton()->isEnabled());
    aux.svpRecordCount = 0;
    aux.svpInternalButton()->setChecked(true);
    aux.enableControls();
    EXPECT_FALSE(aux.svpInternalButton()->isChecked());
    EXPECT_TRUE(aux.svpInternalButton()->text().endsWith("(found 0 records)"));
    // No setup for this data: the group is hidden and the override cannot be chosen.
    EXPECT_FALSE(aux.overruleBox()->isEnabled());
}

TEST(NewProjectWizardTest, ProposedFilesBesideTheRawData)
{
    QTemporaryDir dir;
    touch(dir.filePath("new.csv"), 2000000000);
    touch(dir.filePath("newer.svp"), 1700000000);
    touch(dir.filePath("older.svp"), 1600000000);
    EXPECT_EQ(NewProjectPageAuxFiles::proposedSvpFile(dir.path()), dir.filePath("older.svp"));
    touch(dir.filePath("survey_config.xml"), 1500000000);
    EXPECT_EQ(NewProjectPageAuxFiles::proposedSetupFile(dir.path()), QString());
    touch(dir.filePath("vessel.xml"), 1400000000);
    EXPECT_EQ(NewProjectPageAuxFiles::proposedSetupFile(dir.path()), dir.filePath("vessel.xml"));
    EXPECT_EQ(NewProjectPageAuxFiles::gpsWeekStart(
                  QDateTime(QDate(2021, 6, 9), QTime(12, 0), Qt::UTC)),
        QDateTime(QDate(2021, 6, 6), QTime(0, 0), Qt::UTC));
}

// Profiles whose names are not UTF-8 cannot be opened, and one of them may be the oldest: the
// page names them when it proposes a profile of the folder.
TEST(NewProjectWizardTest, ProfilesWhoseNamesAreNotUtf8AreNamed)
{
    const Tvl::Testing::Utf8FileNames utf8;
    QTemporaryDir dir;
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".svp"));
    touch(dir.filePath("newer.svp"), 1700000000);
    sNewProject record;
    record.folder = dir.path();
    NewProjectPageAuxFiles aux(&record);
    QStringList told;
    const Tvl::Testing::ModalAnswer<QMessageBox> answer { [&](QMessageBox &box) {
        told << box.text();
        box.accept();
    } };
    aux.initializePage();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0],
        Tvl::Testing::undecodableMessage(dir.path(), ".svp"));
    EXPECT_EQ(aux.svpEdit()->text(), dir.filePath("newer.svp"));
}

TEST(NewProjectWizardTest, ManufacturerChoosesItsDefaultModel)
{
    sNewProject record;
    NewProjectPageAuxFiles aux(&record);
    EXPECT_EQ(aux.manufacturerBox()->count(), 7);
    EXPECT_EQ(aux.manufacturerBox()->currentIndex(), -1);
    aux.manufacturerBox()->setCurrentIndex(aux.manufacturerBox()->findData(2000));
    EXPECT_EQ(aux.modelBox()->currentData().toInt(), 2015);
    aux.manufacturerBox()->setCurrentIndex(aux.manufacturerBox()->findData(5000));
    EXPECT_EQ(aux.modelBox()->currentData().toInt(), 5001);
    EXPECT_EQ(aux.modelBox()->itemText(0), "WASSP WMB-3250");
}

TEST(NewProjectWizardTest, DataSelectionOfLaserAndMultibeam)
{
    sNewProject record;
    record.surveyConfig = withSystems(true, true);
    NewProjectPageSetup page(&record);
    page.initializePage();
    EXPECT_EQ(page.laserButton()->text(), "Laser Systems [Scan8, Scan9]");
    EXPECT_EQ(page.multibeamButton()->text(), "Multibeam System [EM]");
    EXPECT_TRUE(page.laserButton()->isChecked());
    page.minimumBox()->setValue(600.0);
    page.maximumBox()->setValue(500.0);
    ASSERT_TRUE(page.validatePage());
    EXPECT_FALSE(record.calibrateMultibeam);
    EXPECT_TRUE(record.blockRange);
    EXPECT_EQ(record.blockRangeMin, 500.0);
    EXPECT_EQ(record.blockRangeMax, 600.0);
    page.multibeamButton()->setChecked(true);
    page.blockingBox()->setChecked(true);
    ASSERT_TRUE(page.validatePage());
    EXPECT_TRUE(record.calibrateMultibeam);
    EXPECT_FALSE(record.blockRange);
}

TEST(NewProjectWizardTest, OnlyRawFilesAreTakenAndTheLastDialogSetsTheFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    sNewProject record;
    NewProjectPageRawInput page(&record);
    page.addFiles({ dir.filePath("a/notes.txt"), dir.filePath("a/points.fau") });
    EXPECT_FALSE(page.isComplete());
    page.addFiles({ dir.filePath("a/one.s7k") });
    page.addFiles({ dir.filePath("b/two.xtf"), dir.filePath("a/three.s7k") });
    EXPECT_TRUE(page.isComplete());
    EXPECT_EQ(record.folder, dir.filePath("b"));
    EXPECT_EQ(record.rawFileType, 9);
    ASSERT_TRUE(page.validatePage());
    EXPECT_EQ(record.rawFiles.size(), 3);
    EXPECT_EQ(record.rawFiles.front(), dir.filePath("a/one.s7k"));
}

TEST(NewProjectWizardTest, ProjectFileIsProposedFromTheData)
{
    QTemporaryDir dir;
    sNewProject record;
    record.rawFiles = QStringList { dir.filePath("line.s7k") };
    record.surveyConfig = withSystems(false, true);
    // No position in the file: the date of time 0.
    EXPECT_EQ(NewProjectPageName::proposedProjectFile(record), dir.filePath("19700101Ship-EM.prj"));
    touch(dir.filePath("19700101Ship-EM.prj"), 1600000000);
    EXPECT_NE(NewProjectPageName::proposedProjectFile(record), dir.filePath("19700101Ship-EM.prj"));
    record.rawFiles = QStringList { dir.filePath("line.xtf") };
    EXPECT_EQ(NewProjectPageName::proposedProjectFile(record), dir.filePath("19700101NewProject.prj"));
}

} // namespace
