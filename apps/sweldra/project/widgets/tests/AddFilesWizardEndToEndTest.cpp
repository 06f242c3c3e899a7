#include "BoxAnswerer.h"
#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "project/BatchScriptLine.h"
#include "project/ProjectManagement.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "project/widgets/wizard/PageAddFiles.h"
#include "project/widgets/wizard/PageRawConfig.h"
#include "project/widgets/wizard/PageSelectFolder.h"

#include "mbeproc/widgets/MbeProcSettingsWidget.h"
#include "mbeproc/widgets/TrajectoryWidget.h"
#include "plugin/PluginInterface.h"
#include "surveyconfig/SurveyConfiguration.h"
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

// Stands in for the raw-data plug-in: each raw file becomes a result file of a short line of
// pings in the output folder, named with the prefix when one is set; the map is kept.
class RecordingRawPlugin : public Tvl::Plugin::PluginInterface
{
public:
    int initialize(Tvl::Plugin::ApplicationInterface *) override { return 1; }
    void onSelectedLineChanged(int, const QString &, int) override { }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return {}; }
    QString getName() override { return {}; }
    QImage getImage() override { return {}; }
    QString getVersion() override { return {}; }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override { return {}; }
    bool isActive() override { return false; }

    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &settings, const QStringList &files, Tvl::Util::IProgress *) override
    {
        received = settings;
        Tvl::Plugin::ExecuteResult result;
        result.status = Tvl::Plugin::ExecuteResult::Done;
        const QString prefix = settings.value("UsePrefix").toBool() ? settings.value("Prefix").toString() : QString();
        for (const QString &raw : files) {
            std::vector<Tvl::Data::PingResult> pings;
            for (int p = 0; p < 40; ++p) {
                const double y = 0.25 * p;
                pings.push_back(WriterFixtures::makePing(1623247200.0 + p, 2.0, y,
                    { { { 0.3, y }, -4.0 }, { { 1.1, y }, -4.5 }, { { 2.6, y }, -5.25 } }));
            }
            const QString path = settings.value("OutputFolder").toString() + "/" + prefix
                + QFileInfo(raw).completeBaseName() + ".tvlres";
            if (WriterFixtures::writeResultFile(path, pings))
                result.resultFiles << path;
        }
        return result;
    }

    QVariantMap received;
};

// An SBET file: per record 17 little-endian doubles, the time of week first.
void writeSbet(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // 2021-06-09 14:00 UTC is 309600 s into the GPS week that began on 2021-06-06.
    for (int i = 0; i < 200; ++i) {
        const double values[17] = { 309600.0 + 0.5 * i, 0.9075712, 0.0610865, 1.0 };
        for (double v : values)
            out << v;
    }
    file.close();
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2021, 6, 9), QTime(15, 0), Qt::UTC), QFileDevice::FileModificationTime);
}

// Picks the file in the next file dialog that opens while it lives.
class FileDialogPicker
{
public:
    explicit FileDialogPicker(const QString &path)
        : m_path(path)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                dialog->selectFile(m_path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                m_timer.stop();
                return;
            }
        }
    }
    QString m_path;
    QTimer m_timer;
};

QByteArray sha256(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void clickButton(QWizard &wizard, QWizard::WizardButton which)
{
    QAbstractButton *button = wizard.button(which);
    ASSERT_TRUE(button->isEnabled()) << which;
    QTest::mouseClick(button, Qt::LeftButton);
}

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
    const QString raw = dir.filePath("raw/line1.tvlraw");
    ASSERT_TRUE(QFile::copy(TVL_TEST_DATA_DIR "/session0.tvlraw", raw));
    // A vessel in UTM 31N; nothing else is needed by the stand-in processing.
    const QString config = dir.filePath("survey.xml");
    {
        Tvl::SurveyConfig::SurveyConfiguration survey;
        survey.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
        Tvl::SurveyConfig::Vehicle vessel;
        vessel.setName("Survey1");
        survey.vehicles.append(vessel);
        ASSERT_TRUE(survey.saveToFile(config));
    }
    const QString sbet = dir.filePath("nav.out");
    writeSbet(sbet);

    AddFilesSetup caller;
    caller.newProject = true;
    AddFilesWizard wizard(caller, {}, {});
    wizard.setOption(QWizard::NoCancelButtonOnLastPage, false);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    BoxAnswerer messages(QMessageBox::Ok);

    // Project Properties.
    ASSERT_EQ(wizard.currentPage()->title(), "Project Properties");
    auto *properties = qobject_cast<PageSelectFolder *>(wizard.currentPage());
    QLineEdit *folderEdit = properties->folderChooser()->pathEdit();
    folderEdit->clear();
    QTest::keyClicks(folderEdit, dir.filePath("byWizard"));
    QTest::keyClick(folderEdit, Qt::Key_Return);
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
    EXPECT_TRUE(QFileInfo(dir.filePath("byWizard/Harbour")).isDir());
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    Tvl::ProcWidgets::MbeProcSettingsWidget *settings = rawConfig->settingsWidget();
    {
        FileDialogPicker picker(config);
        QTest::mouseClick(settings->findChild<QPushButton *>("btnBrowseConfig"), Qt::LeftButton);
    }
    ASSERT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    Tvl::ProcWidgets::TrajectoryWidget *trajectory = settings->trajectoryWidget();
    QTest::mouseClick(trajectory->findChild<QCheckBox *>("cbTrajectory"), Qt::LeftButton);
    {
        FileDialogPicker picker(sbet);
        QTest::mouseClick(trajectory->findChild<QPushButton *>("btnBrowse"), Qt::LeftButton);
    }
    ASSERT_TRUE(trajectory->summary().valid);
    auto *mode = trajectory->findChild<QComboBox *>("cmbUseMode");
    mode->setCurrentIndex(mode->findData(2));
    saveScreenshot(&wizard, "EndToEnd3");
    clickButton(wizard, QWizard::NextButton);
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();

    // Options, then Finish.
    ASSERT_EQ(wizard.currentId(), AddFilesWizard::PageRawOptionsId);
    QCheckBox *prefix = nullptr;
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
    EXPECT_TRUE(chosen.usePrefix);
    EXPECT_EQ(chosen.prefix, "W_");
    const QVariantMap map = chosen.toVariantMap();

    RecordingRawPlugin wizardPlugin;
    ProjectManagement wizardProject;
    wizardProject.setRawDataPluginSource([&] { return &wizardPlugin; });
    const AddFilesResult wizardResult = wizardProject.addFiles(byWizard, nullptr);
    ASSERT_EQ(wizardResult.status, 0) << wizardResult.message.toStdString();

    // The same files and settings map through a "#CreateProject" script line.
    BatchScriptLine line;
    line.command = "#CreateProject";
    line.parameters = { { "ParentFolder", dir.filePath("byScript") }, { "Name", "Harbour" },
        { "GridCellSize", "0.5" }, { "ImportFolder", dir.filePath("raw") }, { "Filter", "*.tvlraw" } };
    AddFilesSetup byScript;
    ASSERT_TRUE(BatchScript::createProjectSetup(line, byScript));
    byScript.rawData = true;
    byScript.reimportExisting = true;
    ASSERT_TRUE(byScript.procSettings.fromVariantMap(map));
    RecordingRawPlugin scriptPlugin;
    ProjectManagement scriptProject;
    scriptProject.setRawDataPluginSource([&] { return &scriptPlugin; });
    const AddFilesResult scriptResult = scriptProject.addFiles(byScript, nullptr);
    ASSERT_EQ(scriptResult.status, 0) << scriptResult.message.toStdString();

    EXPECT_EQ(withoutProjectPlaces(wizardPlugin.received), withoutProjectPlaces(scriptPlugin.received));
    EXPECT_EQ(wizardPlugin.received.value("Trajectory/File").toString(), sbet);
    EXPECT_EQ(wizardPlugin.received.value("Prefix").toString(), "W_");

    const auto &a = wizardProject.getIndex().entries();
    const auto &b = scriptProject.getIndex().entries();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(a.size(), b.size());
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        EXPECT_EQ(i->second.name, j->second.name);
        EXPECT_EQ(i->second.pointCount, j->second.pointCount);
        EXPECT_EQ(i->second.startTime, j->second.startTime);
        EXPECT_EQ(i->second.endTime, j->second.endTime);
        EXPECT_EQ(i->second.extent, j->second.extent);
    }
    EXPECT_EQ(a.begin()->second.name, L"W_line1.tvlres");
    EXPECT_EQ(a.begin()->second.pointCount, 120u);
    EXPECT_EQ(sha256(wizardProject.getGridFilePath()), sha256(scriptProject.getGridFilePath()));
    EXPECT_TRUE(QFileInfo(dir.filePath("byWizard/Harbour/Harbour.index")).isFile());
}
