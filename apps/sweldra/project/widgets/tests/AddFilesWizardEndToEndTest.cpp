/*
 * Drives the add-files wizard by mouse and keyboard from an empty new project to Finish, imports
 * the setup it yields, then imports the same recording through a batch-script setup and compares
 * the two projects. Both imports run through a wrapper round the real raw-data plug-in, so the
 * settings maps it was handed can be compared as well as the index entries and the grid files. The
 * script's setup takes its processing settings from the wizard's map, which also tests the way
 * there and back. Checks against separately computed values catch an error that both ways would
 * share.
 */
#include "BoxAnswerer.h"
#include "FlatSeabedSurvey.h"

#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "plugin/BatchScriptLine.h"
#include "project/ProjectManagement.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "project/widgets/wizard/PageAddFiles.h"
#include "project/widgets/wizard/PageRawConfig.h"
#include "project/widgets/wizard/PageSelectFolder.h"

#include "mbeproc/widgets/MbeProcSettingsWidget.h"
#include "mbeproc/widgets/TrajectoryWidget.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/FileDialogPicker.h"
#include "util/TimeConversion.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shared by the recording, the SBET's time span and the expected 15 soundings (5 pings of 3
// beams), which have to agree.
constexpr int pingCount = 5;

// Hands every call on to the raw-data plug-in and keeps the settings map it was given.
class RecordingRawPlugin : public Tvl::Plugin::PluginInterface
{
public:
    explicit RecordingRawPlugin(Tvl::Plugin::PluginInterface *plugin) : m_plugin(plugin) { }
    int initialize(Tvl::Plugin::ApplicationInterface *app) override { return m_plugin->initialize(app); }
    // Line and project notifications stop here, as do the image and the shortcuts; the plug-in
    // itself sees the initialise, identity, activity and execute calls.
    void onSelectedLineChanged(int, const QString &, int) override { }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return m_plugin->getDescription(); }
    QString getName() override { return m_plugin->getName(); }
    QImage getImage() override { return {}; }
    QString getVersion() override { return m_plugin->getVersion(); }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override { return {}; }
    bool isActive() override { return m_plugin->isActive(); }

    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &settings, const QStringList &files, Tvl::Util::IProgress *progress) override
    {
        // Stored before the call, so the map can be compared even if the plug-in fails; a further
        // call replaces it.
        received = settings;
        return m_plugin->execute(settings, files, progress);
    }

    QVariantMap received;

private:
    // Borrowed, not deleted here: the plug-in has to outlive the wrapper.
    Tvl::Plugin::PluginInterface *m_plugin;
};

// 0.5 m north of the recorded position (GeodSolve -p 15: 52.000004493681068 N).
constexpr double sbetLatitude = 52.000004493681068;

// The SBET's file time lies in the week of the recording, so the reference date taken from
// it is the Sunday its week seconds count from.
bool writeSbet(const QString &path)
{
    // The track runs from 2 s before the start time to 4.5 s after it (5 * 0.1 + 4), so there are
    // positions on both sides of the pings.
    if (!FlatSeabedSurvey::writeSbet(path, sbetLatitude, FlatSeabedSurvey::longitude,
            FlatSeabedSurvey::startTime - 2.0, FlatSeabedSurvey::startTime + pingCount * 0.1 + 4.0))
        return false;
    // QFile sets a file time only on an open file, and ReadWrite opens it without truncating what
    // was just written.
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(Tvl::Util::qDateTimeFromSeconds(FlatSeabedSurvey::startTime),
            QFileDevice::FileModificationTime);
}

QByteArray sha256(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// An ASSERT leaves this helper alone, not the test, so the caller checks the page or the wizard's
// result after a click. Without the check a click on a disabled button would simply do nothing.
void clickButton(QWizard &wizard, QWizard::WizardButton which)
{
    QAbstractButton *button = wizard.button(which);
    ASSERT_TRUE(button->isEnabled()) << which;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Works on a copy. The two projects lie under different parent folders, so these two entries must
// differ and are left out of the comparison.
QVariantMap withoutProjectPlaces(QVariantMap map)
{
    map.remove("OutputFolder");
    map.remove("LogFile");
    return map;
}

} // namespace

TEST(AddFilesWizardEndToEndTest, RawFilesThroughTheWizardGiveTheScriptsProject)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("raw");
    QDir(dir.path()).mkpath("byWizard");
    QDir(dir.path()).mkpath("byScript");
    // A flat seabed recording: a vessel in UTM 31N, 5 pings of 3 beams, and an SBET over it.
    const QString raw = dir.filePath("raw/line1.tvlraw");
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, pingCount, 3, 36.0, 18.0));
    const QString config = dir.filePath("survey.xml");
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString sbet = dir.filePath("nav.out");
    ASSERT_TRUE(writeSbet(sbet));
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    plugins->loadPlugins(nullptr);
    // Checked before the index is used, because a negative one cast to size_t would reach far
    // outside the list.
    ASSERT_GE(plugins->rawDataIndex, 0) << "SW_RawData.so beside the tests";
    Tvl::Plugin::PluginInterface *rawPlugin = plugins->plugins[size_t(plugins->rawDataIndex)];

    AddFilesSetup caller;
    // This flag makes the wizard open on Project Properties instead of Select Files.
    caller.newProject = true;
    AddFilesWizard wizard(caller, {}, {});
    wizard.setOption(QWizard::NoCancelButtonOnLastPage, false);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    // Stays in place to the end and collects the text of message boxes; the list is asserted empty
    // twice, so an unexpected box fails the test.
    BoxAnswerer messages(QMessageBox::Ok);

    // Project Properties.
    ASSERT_EQ(wizard.currentPage()->title(), "Project Properties");
    auto *properties = qobject_cast<PageSelectFolder *>(wizard.currentPage());
    QLineEdit *folderEdit = properties->folderChooser()->pathEdit();
    // The field already holds a default folder, which has to go before typing or the two texts
    // would run together.
    folderEdit->clear();
    QTest::keyClicks(folderEdit, dir.filePath("byWizard"));
    // Tab, not Return: with the default folder there the page is complete, and Return is Next.
    QTest::keyClick(folderEdit, Qt::Key_Tab);
    properties->nameEdit()->clear();
    QTest::keyClicks(properties->nameEdit(), "Harbour");
    properties->cellSizeCombo()->lineEdit()->clear();
    QTest::keyClicks(properties->cellSizeCombo()->lineEdit(), "0.50");
    saveScreenshot(&wizard, "EndToEnd1");
    clickButton(wizard, QWizard::NextButton);

    // Select Files: raw data.
    ASSERT_EQ(wizard.currentPage()->title(), "Select Files");
    auto *files = qobject_cast<PageAddFiles *>(wizard.currentPage());
    QTest::mouseClick(files->rawButton(), Qt::LeftButton);
    ASSERT_TRUE(files->rawDataChosen());
    files->AddFilesToList({ raw });
    saveScreenshot(&wizard, "EndToEnd2");
    clickButton(wizard, QWizard::NextButton);

    // Processing Settings: the configuration and the SBET trajectory by their Browse buttons.
    ASSERT_EQ(wizard.currentPage()->title(), "Processing Settings");
    auto *rawConfig = qobject_cast<PageRawConfig *>(wizard.currentPage());
    // The project folder is expected on disk before Finish, so the later addFiles call meets a
    // folder that is already there.
    EXPECT_TRUE(QFileInfo(dir.filePath("byWizard/Harbour")).isDir());
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    Tvl::ProcWidgets::MbeProcSettingsWidget *settings = rawConfig->settingsWidget();
    {
        // The picker has to be in place before the click that opens the dialog; the block ends it
        // before the next one, with another path, is made.
        Tvl::Testing::FileDialogPicker picker(config);
        QTest::mouseClick(settings->findChild<QPushButton *>("btnBrowseConfig"), Qt::LeftButton);
    }
    ASSERT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    Tvl::ProcWidgets::TrajectoryWidget *trajectory = settings->trajectoryWidget();
    QTest::mouseClick(trajectory->findChild<QCheckBox *>("cbTrajectory"), Qt::LeftButton);
    {
        Tvl::Testing::FileDialogPicker picker(sbet);
        QTest::mouseClick(trajectory->findChild<QPushButton *>("btnBrowse"), Qt::LeftButton);
    }
    ASSERT_TRUE(trajectory->summary().valid);
    auto *mode = trajectory->findChild<QComboBox *>("cmbUseMode");
    // Chosen by its data and not by its position, so a reordered list still gives the mode 2 that
    // is checked after Finish.
    mode->setCurrentIndex(mode->findData(2));
    saveScreenshot(&wizard, "EndToEnd3");
    clickButton(wizard, QWizard::NextButton);
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();

    // Options, then Finish.
    ASSERT_EQ(wizard.currentId(), AddFilesWizard::PageRawOptionsId);
    QCheckBox *prefix = nullptr;
    // Found by its visible label; if that text changes the pointer stays null and the assertion
    // stops the test before the click.
    for (QCheckBox *box : wizard.currentPage()->findChildren<QCheckBox *>())
        if (box->text() == "Add Prefix to result file names:")
            prefix = box;
    ASSERT_NE(prefix, nullptr);
    QTest::mouseClick(prefix, Qt::LeftButton);
    QTest::keyClicks(wizard.currentPage()->findChild<QLineEdit *>("edtPrefix"), "W_");
    saveScreenshot(&wizard, "EndToEnd4");
    clickButton(wizard, QWizard::FinishButton);
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();

    AddFilesSetup byWizard = wizard.getSetup();
    EXPECT_TRUE(byWizard.rawData);
    EXPECT_EQ(byWizard.projectName, "Harbour");
    EXPECT_DOUBLE_EQ(byWizard.gridCellSize, 0.5);
    EXPECT_EQ(byWizard.files, QStringList { raw });
    const Tvl::MbeProc::MbeProcSettings &chosen = byWizard.procSettings;
    EXPECT_EQ(chosen.configFile, config);
    EXPECT_EQ(chosen.trajectory.mode, 2);
    EXPECT_EQ(chosen.trajectory.file, sbet);
    // date -u -d 2021-06-06 +%s
    EXPECT_DOUBLE_EQ(chosen.trajectory.referenceTime, 1622937600.0);
    // The test touches no sound velocity control, so this is what the page gives by itself.
    EXPECT_EQ(chosen.soundVelocity.source, 2);
    EXPECT_TRUE(chosen.usePrefix);
    EXPECT_EQ(chosen.prefix, "W_");
    const QVariantMap map = chosen.toVariantMap();

    // Declared before the project whose lambda refers to it, and so destroyed after it.
    RecordingRawPlugin wizardPlugin(rawPlugin);
    ProjectManagement wizardProject;
    wizardProject.setRawDataPluginSource([&] { return &wizardPlugin; });
    const AddFilesResult wizardResult = wizardProject.addFiles(byWizard, nullptr);
    ASSERT_EQ(wizardResult.status, 0) << wizardResult.message.toStdString();

    // The same files and settings map through a "#CreateProject" script line.
    BatchScriptLine line;
    // The script names a folder and a filter instead of a file; the recording has that folder to
    // itself, so the scan finds the one file the wizard was given.
    line.command = "#CreateProject";
    line.parameters = { { "ParentFolder", dir.filePath("byScript") }, { "Name", "Harbour" },
        { "GridCellSize", "0.5" }, { "ImportFolder", dir.filePath("raw") }, { "Filter", "*.tvlraw" } };
    AddFilesSetup byScript;
    ASSERT_TRUE(BatchScript::createProjectSetup(line, byScript));
    // Set by hand, as the script line above carries neither the raw-data choice nor the processing
    // settings.
    byScript.rawData = true;
    byScript.reimportExisting = true;
    ASSERT_TRUE(byScript.procSettings.fromVariantMap(map));
    RecordingRawPlugin scriptPlugin(rawPlugin);
    ProjectManagement scriptProject;
    scriptProject.setRawDataPluginSource([&] { return &scriptPlugin; });
    const AddFilesResult scriptResult = scriptProject.addFiles(byScript, nullptr);
    ASSERT_EQ(scriptResult.status, 0) << scriptResult.message.toStdString();

    EXPECT_EQ(withoutProjectPlaces(wizardPlugin.received), withoutProjectPlaces(scriptPlugin.received));
    // Two maps that both lacked the choices would compare equal, so the wizard's values are looked
    // for as well.
    EXPECT_EQ(wizardPlugin.received.value("Trajectory/File").toString(), sbet);
    EXPECT_EQ(wizardPlugin.received.value("Prefix").toString(), "W_");

    const auto &a = wizardProject.getIndex().entries();
    const auto &b = scriptProject.getIndex().entries();
    ASSERT_EQ(a.size(), 1u);
    // The loop below tests the end of the first index alone, so the sizes must agree before it
    // starts.
    ASSERT_EQ(a.size(), b.size());
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        EXPECT_EQ(i->second.name, j->second.name);
        EXPECT_EQ(i->second.pointCount, j->second.pointCount);
        EXPECT_EQ(i->second.startTime, j->second.startTime);
        EXPECT_EQ(i->second.endTime, j->second.endTime);
        EXPECT_EQ(i->second.extent, j->second.extent);
    }
    // The prefix goes in front and the extension changes: line1.tvlraw is stored as
    // W_line1.tvlres.
    EXPECT_EQ(a.begin()->second.name, L"W_line1.tvlres");
    EXPECT_EQ(a.begin()->second.pointCount, 3u * pingCount);
    EXPECT_EQ(sha256(wizardProject.getGridFilePath()), sha256(scriptProject.getGridFilePath()));
    EXPECT_TRUE(QFileInfo(dir.filePath("byWizard/Harbour/Harbour.index")).isFile());
    // The soundings lie around the SBET's position, not the recorded one: the swath is
    // symmetric about the vessel at rest, so the extent's centre is the SBET position in UTM 31N,
    // 534325.164018 5761156.735494 (cs2cs EPSG:4326 EPSG:32631), 0.5 m north of the recorded
    // 534325.167455 5761156.235699.
    const Tvl::Math::Rect2D &extent = a.begin()->second.extent;
    // The 2 mm tolerance can tell the two positions apart on both axes: they differ by about 3.4
    // mm in easting and 0.5 m in northing.
    EXPECT_NEAR((extent.left + extent.right) / 2.0, 534325.164018, 0.002);
    EXPECT_NEAR((extent.top + extent.bottom) / 2.0, 5761156.735494, 0.002);
}
