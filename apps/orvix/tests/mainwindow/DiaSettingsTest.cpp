/*
 * Drives the settings dialog as a user would, finding its controls by object name, changing or
 * pressing them, then calling accept() or reject() and comparing the dialog's state and
 * getSettings() with what was stored. Some tests build the dialog directly over a settings struct
 * and a configuration; others start the whole window and answer the modal dialog from a timer. The
 * fixture gives each test its own temporary folder for project files and QSettings, so a second
 * dialog or window in a test sees what the first left there. The open grid lives in the
 * GridHandling singleton, which the test, window and dialog share.
 */
#include "ScratchWindowSetup.h"

#include "mainwindow/preferences/DiaSettings.h"
#include "logging/names/NameDefFieldSequence.h"
#include "logging/names/NameDefFieldUserDef.h"
#include "mainwindow/Orvix.h"
#include "onlinegrid/GridHandling.h"
#include "util/widgets/IUserPrompt.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using Tvl::OrvixShared::GlobalSettings;

namespace {

// A user-defined name of the given fields, without split suffix.
QString userDefinedName(const QString &description, bool withSequence, const QString &text)
{
    // With withSequence set and the text "x", the name is made of the sequence field and then "x",
    // joined by "_". Since no split suffix is added, the sequence number is the one part that can
    // differ between the files of a split, which is what the uniqueness test relies on.
    LogFileNameFormat::NameDef definition;
    definition.description = description;
    definition.userDef = true;
    definition.addSplitNumberSuffix = false;
    definition.separator = QStringLiteral("_");
    if (withSequence)
        definition.addField(LogFileNameFormat::NameDefFieldSequence());
    definition.addField(LogFileNameFormat::NameDefFieldUserDef(text));
    return definition.toSettingsString();
}

// Replaces the two steps that would wait for a user, so that accept() and button clicks return at
// once and a test can read afterwards what was asked or reported.
class ProbedSettings : public DiaSettings
{
public:
    using DiaSettings::DiaSettings;
    QStringList shown;
    // The remote set-up's answer: none for Cancel.
    std::optional<Tvl::OrvixShared::RemotingSettings> remoteAnswer;
    // A cancelled set-up leaves the settings as they were, so this count is the evidence that the
    // click got as far as asking.
    int remoteAsked = 0;

protected:
    // Messages add up over the dialog's life: a test that calls accept() twice must look at the
    // last entry, not the whole list.
    void showCritical(const QString &text) override { shown << text; }
    bool editRemotingSettings(Tvl::OrvixShared::RemotingSettings &edited) override
    {
        // Counted before the answer is looked at, so a Cancel counts as well.
        ++remoteAsked;
        if (!remoteAnswer)
            return false;
        // Reached for an accepted answer only; on Cancel the caller's struct is left unwritten.
        edited = *remoteAnswer;
        return true;
    }
};

// Keeps the window tests from stopping at a message box: information is dropped and each question
// is answered with No.
class QuietPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &) override { }
    QMessageBox::StandardButton ask(
        QMessageBox::Icon, const QString &, const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::No;
    }
};

// GoogleTest builds a new fixture for each test, so stored settings do not leak from one test to
// the next through the folder. Dialogs and windows are locals of the tests and are gone before the
// folder is removed.
class DiaSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a usable folder.
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        // The names and the default format decide which file a plain QSettings() opens, so they
        // must be set before the first one is created.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Sends the user settings into the temporary folder. Qt applies the path only to QSettings
        // objects created afterwards, so this too comes before a dialog or window.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            folder.filePath(QStringLiteral("settings")));
        // The trailing slash is part of the value: tests build file paths by appending a name
        // directly to the project folder.
        settings.ProjectFolder = folder.path() + QLatin1Char('/');
    }
    // The name is the widget's object name. An unknown one gives null, and callers use the result
    // without a check, so the names here must follow the form.
    QWidget *page(DiaSettings &dialog, const char *name)
    {
        return dialog.findChild<QWidget *>(QString::fromLatin1(name));
    }
    // Every call uses the same folder, so destroying one window and calling this again acts as a
    // restart over the stored settings.
    std::unique_ptr<Orvix> start()
    {
        return std::make_unique<Orvix>(
            scratchWindowSetup(folder.path(), std::make_shared<QuietPrompt>()));
    }

    QTemporaryDir folder;
    GlobalSettings settings;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
};

} // namespace

TEST_F(DiaSettingsTest, RecordingLocksThePagesAndStoppingFreesThem)
{
    // The dialog opens at sequence number 4 with recording running, which the disabled pages and
    // the spin box below reflect.
    ProbedSettings dialog(settings, configuration, 4, true);
    EXPECT_FALSE(page(dialog, "tabLogging")->isEnabled());
    EXPECT_FALSE(page(dialog, "tabASCIILogger")->isEnabled());
    EXPECT_FALSE(page(dialog, "tabFixing")->isEnabled());
    EXPECT_FALSE(page(dialog, "tabAuto")->isEnabled());
    EXPECT_FALSE(page(dialog, "tabGrid")->isEnabled());
    EXPECT_TRUE(page(dialog, "tabFormatting")->isEnabled());
    EXPECT_TRUE(page(dialog, "tabVarious")->isEnabled());
    auto *sequence = dialog.findChild<QSpinBox *>(QStringLiteral("spSequence"));
    EXPECT_EQ(sequence->value(), 4);
    // Reports that recording stopped with 17 as the next number. The open dialog must follow both:
    // the pages unlock and 17 replaces the 4 it was opened with.
    dialog.onLoggingChanged(false, 17);
    EXPECT_TRUE(page(dialog, "tabLogging")->isEnabled());
    EXPECT_TRUE(page(dialog, "tabASCIILogger")->isEnabled());
    EXPECT_TRUE(page(dialog, "tabFixing")->isEnabled());
    EXPECT_TRUE(page(dialog, "tabAuto")->isEnabled());
    EXPECT_EQ(dialog.getNextSequenceNumber(), 17);
}

TEST_F(DiaSettingsTest, ADeletedFolderIsRefused)
{
    // The slash stays in the path because the message quotes the folder exactly as it was set.
    const QString gone = folder.filePath(QStringLiteral("gone/"));
    QDir().mkpath(gone);
    settings.ProjectFolder = gone;
    ProbedSettings dialog(settings, configuration, 1, false);
    // Shown first so that the visibility check at the end means something: a dialog that was never
    // shown would be hidden whatever accept() did.
    dialog.show();
    // The folder still exists while the dialog is built and shown, so the refusal has to come from
    // a check made at accept().
    QDir(gone).removeRecursively();
    dialog.accept();
    EXPECT_EQ(dialog.shown, QStringList { QStringLiteral("The logging Folder '%1' does not exist.").arg(gone) });
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DiaSettingsTest, OkStoresTheDelayedHeaveDefaultsAndTheEditedFields)
{
    // Both values differ from the expected 1 and 86400, so the test would fail if the dialog
    // merely handed the stored ones through.
    settings.DelayedHeave.DelayedHeaveSplitMode = 2;
    settings.DelayedHeave.DelayedHeaveSplitInterval = 3600.0;
    settings.ToolbarHeight = 33;
    ProbedSettings dialog(settings, configuration, 1, false);
    dialog.findChild<QCheckBox *>(QStringLiteral("cbOnlineOnStartup"))->setChecked(true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Read after accept(), so it holds the edited check box together with the untouched project
    // folder.
    const GlobalSettings result = dialog.getSettings();
    EXPECT_EQ(result.DelayedHeave.DelayedHeaveSplitMode, 1);
    EXPECT_DOUBLE_EQ(result.DelayedHeave.DelayedHeaveSplitInterval, 86400.0);
    EXPECT_TRUE(result.OnlineOnStartup);
    // A toolbar size that no entry holds selects the first one.
    EXPECT_EQ(result.ToolbarHeight, 16);
    EXPECT_EQ(result.ProjectFolder, settings.ProjectFolder);
}

TEST_F(DiaSettingsTest, TheLastPageCountsThePagesPresent)
{
    {
        // The inner scope destroys this dialog before the stored page is read and the next dialog
        // is built.
        ProbedSettings dialog(settings, configuration, 1, false);
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        // No delayed heave observation: no Delayed Heave page.
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        EXPECT_EQ(titles,
            (QStringList { "Logging", "Grid", "Auto", "ASCII Log", "Fixing", "Display", "Various" }));
        // Index 6 is the seventh and last of the titles above, "Various". With a further page
        // present the same index would mean another page.
        tabs->setCurrentIndex(6);
        dialog.reject();
    }
    // The page is remembered although the dialog was cancelled. A missing key would read as 0, so
    // 6 proves that it was written.
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaSettings/LastPage")).toInt(), 6);
    ProbedSettings again(settings, configuration, 1, false);
    EXPECT_EQ(again.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 6);
}

TEST_F(DiaSettingsTest, PreferencesFromTheWindowApplyAndComeBackAfterARestart)
{
    {
        // The window must be gone before the second start, so that the restarted one can know the
        // choice from storage alone.
        std::unique_ptr<Orvix> window = start();
        QAction *preferences = window->findChild<QAction *>(QStringLiteral("actionGlobal_Settings"));
        ASSERT_NE(preferences, nullptr);
        EXPECT_EQ(preferences->shortcut(), QKeySequence(Qt::Key_F5));
        const QString project = folder.path() + QLatin1Char('/');
        // Opening the dialog may run events before it is shown: wait for it.
        auto *poll = new QTimer(window.get());
        // trigger() returns only once the modal dialog has closed, so the answer has to come from
        // a timer started beforehand and fired by the dialog's own event loop.
        QObject::connect(poll, &QTimer::timeout, [project, poll]() {
            // The cast gives null both when nothing modal is open and when something else is; in
            // either case the next tick tries again.
            auto *dialog = qobject_cast<DiaSettings *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the dialog is touched, so that events handled while it closes cannot
            // bring a second answer.
            poll->stop();
            dialog->findChild<QLineEdit *>(QStringLiteral("edtFolder"))->setText(project);
            dialog->findChild<QCheckBox *>(QStringLiteral("cbReadOnlyDisplays"))->setChecked(true);
            dialog->accept();
        });
        poll->start(10);
        preferences->trigger();
        EXPECT_TRUE(window->globalSettings().DisplaysReadOnly);
        // Nothing in the test sets this path; it follows from the folder typed into the dialog,
        // with the file name appended.
        EXPECT_EQ(window->globalSettings().GeoLocators, project + QStringLiteral("GeoLocators.csv"));
    }
    std::unique_ptr<Orvix> restarted = start();
    EXPECT_TRUE(restarted->globalSettings().DisplaysReadOnly);
}

TEST_F(DiaSettingsTest, TheExampleMarksAnExistingFileAndIllegalCharacters)
{
    ProbedSettings dialog(settings, configuration, 4, false);
    auto *example = dialog.findChild<QLabel *>(QStringLiteral("lbFilenameExample"));
    const QString name = example->text();
    ASSERT_TRUE(name.endsWith(QStringLiteral(".tvlraw"))) << name.toStdString();
    EXPECT_TRUE(example->styleSheet().isEmpty());
    // An empty file with the very name the example shows is enough to make the name count as
    // taken.
    QFile existing(folder.filePath(name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Asks for the example again explicitly, so the result does not depend on the dialog noticing
    // the new file by itself.
    dialog.updateFileNameExample();
    EXPECT_EQ(example->text(), name + QStringLiteral(" [Exists]"));
    EXPECT_EQ(example->styleSheet(), QStringLiteral("QLabel { color : red; }"));

    // The colon in "a:b" is the illegal character; the rest of the format is an ordinary sequence
    // and text.
    settings.LogFileNameFormat = userDefinedName(QStringLiteral("Mine"), true, QStringLiteral("a:b"));
    // A second dialog is built over the changed settings. The file created above has another name,
    // so the mark here is about the characters alone.
    ProbedSettings colon(settings, configuration, 4, false);
    const QString marked = colon.findChild<QLabel *>(QStringLiteral("lbFilenameExample"))->text();
    EXPECT_TRUE(marked.endsWith(QStringLiteral(".tvlraw [Illegal]"))) << marked.toStdString();
}

TEST_F(DiaSettingsTest, AStoredUserDefinitionIsSelectedAndLast)
{
    settings.LogFileNameFormat = userDefinedName(QStringLiteral("Mine"), true, QStringLiteral("x"));
    {
        ProbedSettings dialog(settings, configuration, 1, false);
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("cmbFileNameFormats"));
        // Five predefined formats take the indexes 0 to 4, and the user's own one follows at index
        // 5.
        EXPECT_EQ(names->count(), 6);
        EXPECT_EQ(names->currentIndex(), 5);
        EXPECT_EQ(names->currentText(), QStringLiteral("Mine"));
        EXPECT_EQ(names->itemText(0), QStringLiteral("Orvix Default"));
        // Cancelled on purpose: the definition has to be remembered even when the user does not
        // confirm the dialog.
        dialog.reject();
    }
    // A predefined one selected: the remembered user definition is still offered last.
    settings.LogFileNameFormat.clear();
    // The settings passed in no longer hold "Mine", so finding it at index 5 shows that it comes
    // from what the first dialog left behind.
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *names = dialog.findChild<QComboBox *>(QStringLiteral("cmbFileNameFormats"));
    EXPECT_EQ(names->currentIndex(), 0);
    EXPECT_EQ(names->itemText(5), QStringLiteral("Mine"));
}

TEST_F(DiaSettingsTest, ANameThatRepeatsAcrossASplitIsRefused)
{
    // The only part of this name that can change is the sequence number, so whether a split
    // repeats the name depends on the sequence number mode alone: mode 1 is refused below and mode
    // 2 accepted.
    settings.LogFileNameFormat = userDefinedName(QStringLiteral("Fixed"), true, QStringLiteral("x"));
    settings.SequenceNrMode = 1;
    ProbedSettings shared(settings, configuration, 1, false);
    shared.accept();
    EXPECT_EQ(shared.shown,
        QStringList { "The Logging File Name Formatting is not unique enough when files are split.\n"
                      "Please change the used format or the sequence number mode." });
    EXPECT_NE(shared.result(), QDialog::Accepted);

    settings.SequenceNrMode = 2;
    // A new dialog also starts with an empty message list, so the check for no message is not
    // disturbed by the refusal above.
    ProbedSettings unique(settings, configuration, 1, false);
    unique.accept();
    EXPECT_TRUE(unique.shown.isEmpty());
    EXPECT_EQ(unique.result(), QDialog::Accepted);
    EXPECT_EQ(unique.getSettings().SequenceNrMode, 2);
}

TEST_F(DiaSettingsTest, FixIntervalsFollowTheMethodAndAreChecked)
{
    settings.Fix.FixMethod = 2;
    settings.Fix.FixInterval = 60.0;
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *method = dialog.findChild<QComboBox *>(QStringLiteral("cmbFixMethod"));
    auto *interval = dialog.findChild<QComboBox *>(QStringLiteral("cmbFixInterval"));
    // The same interval of 60 is written as "60" for method 2 and "60.00" for method 3. Switching
    // there and back must change the text without losing the value.
    EXPECT_EQ(interval->currentText(), QStringLiteral("60"));
    // findData() turns the method number into its row, so the test does not depend on the order of
    // the entries.
    method->setCurrentIndex(method->findData(3));
    EXPECT_EQ(interval->currentText(), QStringLiteral("60.00"));
    method->setCurrentIndex(method->findData(2));
    EXPECT_EQ(interval->currentText(), QStringLiteral("60"));

    // "Distance Sailed" 0.05 is stored as 0.1.
    method->setCurrentIndex(method->findData(3));
    // For method 3 a value that is too small is raised without a message when the settings are
    // read: 0.05 becomes 0.1.
    interval->setEditText(QStringLiteral("0.05"));
    EXPECT_DOUBLE_EQ(dialog.getSettings().Fix.FixInterval, 0.1);
    EXPECT_EQ(dialog.getSettings().Fix.FixMethod, 3);

    method->setCurrentIndex(method->findData(2));
    // For method 2 a value that is too small is not raised but refused at accept(): 0.5 is below
    // the 1 second minimum.
    interval->setEditText(QStringLiteral("0.5"));
    dialog.accept();
    EXPECT_EQ(dialog.shown, QStringList { "The Fix Interval should be at least 1 second." });
    // The empty configuration has no external system to choose, so method 1 is refused with a
    // message of its own, although the dialog has already refused once.
    method->setCurrentIndex(method->findData(1));
    dialog.accept();
    EXPECT_EQ(dialog.shown.last(), QStringLiteral("Please select a valid external system for fixing."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(DiaSettingsTest, AutoRecordingLimitsAndFixedValues)
{
    // These stored values are chosen to differ from what the dialog gives back: true, 30 and 3 go
    // in, and false, 10 and 0 are expected after OK.
    settings.AutoLogging.UseMaxHeadingDiff = true;
    settings.AutoLogging.MaxHeadingDiff = 30.0;
    settings.AutoLineCreation.Smoothing = 3;
    settings.AutoLogging.Mode = 3;
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *sol = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spSOL"));
    auto *eol = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spEOL"));
    // 20,000,000 lies above the range of both boxes, and a spin box cuts a value to its maximum,
    // so what is read back is each box's own limit.
    sol->setValue(20000000.0);
    eol->setValue(20000000.0);
    EXPECT_DOUBLE_EQ(sol->value(), 9910000.0);
    EXPECT_DOUBLE_EQ(eol->value(), 10000000.0);
    // Without geo-locator areas the one "<none>" entry is checked, and the area check passes.
    dialog.accept();
    EXPECT_TRUE(dialog.shown.isEmpty()) << dialog.shown.join(' ').toStdString();
    const GlobalSettings result = dialog.getSettings();
    EXPECT_EQ(result.AutoLogging.Mode, 3);
    EXPECT_EQ(result.AutoLogging.areaGeoLocatorIds, std::set<qint32> { -1 });
    EXPECT_FALSE(result.AutoLogging.UseMaxHeadingDiff);
    EXPECT_DOUBLE_EQ(result.AutoLogging.MaxHeadingDiff, 10.0);
    EXPECT_EQ(result.AutoLineCreation.Smoothing, 0);
    // Without multibeam systems the wing line systems offer "<Not Available>".
    auto *port = dialog.findChild<QComboBox *>(QStringLiteral("cmbPortSystem"));
    EXPECT_EQ(port->currentText(), QStringLiteral("<Not Available>"));
    EXPECT_FALSE(port->isEnabled());
}

TEST_F(DiaSettingsTest, AFolderWithoutGridFilesOffersTheDefaultGrid)
{
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *files = dialog.findChild<QComboBox *>(QStringLiteral("cmbGridFileNames"));
    ASSERT_EQ(files->count(), 1);
    // The size goes through the same formatting helper instead of a fixed text, so the expectation
    // follows its choice of unit and decimals.
    EXPECT_EQ(files->currentText(), QStringLiteral("OrvixGrid.grid [Cell Size:1.0, 3 layers, %1]")
                                        .arg(Tvl::Util::byteSizeText(1024)));
    EXPECT_FALSE(files->isEnabled());
    const GlobalSettings result = dialog.getSettings();
    // The entry's text carries cell size, layers and file size, but only the bare file name may
    // reach the settings.
    EXPECT_EQ(result.GridFileName, QStringLiteral("OrvixGrid.grid"));
    EXPECT_DOUBLE_EQ(result.DefaultGridCellSize, 1.0);
    // Without a dredge tool there is no auto save.
    EXPECT_FALSE(result.AutoGridSave);
}

TEST_F(DiaSettingsTest, AutoSaveIntervalsAreSeconds)
{
    settings.AutoGridSave = true;
    settings.AutoGridSaveInterval = 600;
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *autoSave = dialog.findChild<QComboBox *>(QStringLiteral("cmbAutoSaveGrid"));
    // The setting is in seconds and the entry in minutes: 600 / 60 = 10.
    EXPECT_EQ(autoSave->currentText(), QStringLiteral("Every 10 Minutes"));
    autoSave->setCurrentIndex(autoSave->findText(QStringLiteral("Every 30 Minutes")));
    // The entry's data is in seconds again: 30 * 60 = 1800.
    EXPECT_EQ(autoSave->currentData().toInt(), 1800);
}

TEST_F(DiaSettingsTest, AdvancedRemoteSettingsForEitherLinkRoleAndKeptFromItsDialog)
{
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleServer;
    ProbedSettings dialog(settings, configuration, 1, false);
    auto *advanced = dialog.findChild<QPushButton *>(QStringLiteral("btnRemoteAdvanced"));
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isEnabled());

    // Cancel changes nothing.
    advanced->click();
    EXPECT_EQ(dialog.remoteAsked, 1);
    EXPECT_EQ(dialog.getSettings().Remoting.compressionLevel, settings.Remoting.compressionLevel);

    // Two changes go in and only one may come out: the level 9 is taken over, while the role is
    // overruled by the page.
    Tvl::OrvixShared::RemotingSettings edited = settings.Remoting;
    edited.compressionLevel = 9;
    edited.role = Tvl::OrvixShared::RemotingSettings::RoleNone;
    dialog.remoteAnswer = edited;
    advanced->click();
    const GlobalSettings result = dialog.getSettings();
    EXPECT_EQ(result.Remoting.compressionLevel, 9);
    // The role comes from the page's own choice.
    EXPECT_EQ(result.Remoting.role, Tvl::OrvixShared::RemotingSettings::RoleServer);

    auto *role = dialog.findChild<QComboBox *>(QStringLiteral("cmbRemoteRole"));
    // A display sets its link key there too.
    role->setCurrentIndex(role->findData(Tvl::OrvixShared::RemotingSettings::RoleClient));
    EXPECT_TRUE(advanced->isEnabled());
    // Without a link role there is nothing for the advanced set-up to act on, so the button is
    // disabled.
    role->setCurrentIndex(role->findData(Tvl::OrvixShared::RemotingSettings::RoleNone));
    EXPECT_FALSE(advanced->isEnabled());
}

TEST_F(DiaSettingsTest, CancelSwitchesTheOnlineGridBackToTheSettingsFile)
{
    const QString project = folder.path() + QLatin1Char('/');
    // Creates the two grid files the dialog will offer. A.grid comes last and so is the one left
    // open in the shared GridHandling.
    for (const char *name : { "B.grid", "A.grid" }) {
        ASSERT_TRUE(GridHandling::instance().openGridFile(project + QLatin1String(name), false));
        ASSERT_TRUE(GridHandling::instance().saveGrid());
    }
    std::unique_ptr<Orvix> window = start();
    QAction *preferences = window->findChild<QAction *>(QStringLiteral("actionGlobal_Settings"));
    // Opens the preferences and runs the given action on the dialog. It returns once the dialog
    // has closed, so references captured by the action to locals of the test stay valid.
    const auto answer = [&](std::function<void(DiaSettings &)> act) {
        auto *poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, [poll, act]() {
            auto *dialog = qobject_cast<DiaSettings *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            act(*dialog);
        });
        poll->start(10);
        preferences->trigger();
    };
    // Chooses by the entry's data, the file name, because the visible text also holds details of
    // the grid.
    const auto choose = [](DiaSettings &dialog, const QString &name) {
        auto *files = dialog.findChild<QComboBox *>(QStringLiteral("cmbGridFileNames"));
        files->setCurrentIndex(files->findData(name));
    };
    answer([&](DiaSettings &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("edtFolder"))->setText(project);
        // The list is rebuilt after the folder has been set, so that it holds the grids of that
        // folder before one is chosen.
        dialog.refreshGridFileList(QString());
        choose(dialog, QStringLiteral("A.grid"));
        dialog.accept();
    });
    // The second half starts from A.grid as the stored grid, so there is no use in going on
    // without it.
    ASSERT_EQ(window->globalSettings().GridFileName, QStringLiteral("A.grid"));
    EXPECT_EQ(QFileInfo(GridHandling::instance().gridFile()).fileName(), QStringLiteral("A.grid"));

    QString whileOpen;
    answer([&](DiaSettings &dialog) {
        choose(dialog, QStringLiteral("B.grid"));
        // Must be read while the dialog is still open: after reject() the open grid is A.grid
        // again and the switch could no longer be seen.
        whileOpen = QFileInfo(GridHandling::instance().gridFile()).fileName();
        dialog.reject();
    });
    // The page switched at once; Cancel took it back.
    EXPECT_EQ(whileOpen, QStringLiteral("B.grid"));
    EXPECT_EQ(QFileInfo(GridHandling::instance().gridFile()).fileName(), QStringLiteral("A.grid"));
    EXPECT_EQ(window->globalSettings().GridFileName, QStringLiteral("A.grid"));
}

// Over a configuration standing in for one that could not be loaded, OK with nothing touched
// gives back every stored steered location, remote log control and external fix system the
// configuration lacks, whether it is empty or an edit without those parts.
TEST_F(DiaSettingsTest, OverAStandInOkUnchangedGivesBackWhatItLacks)
{
    using Tvl::OrvixShared::AutoLoggingSetup;
    using Tvl::OrvixShared::FixGenerationSetup;
    const Tvl::SurveyConfig::SurveyConfiguration edited
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    // An id the edited configuration does have, next to 0 and 7 in the loop below. Taking the
    // second location requires the created configuration to hold at least two.
    const qint32 present = edited.getAllOffsetLocations().at(1).getId();
    struct Remote
    {
        qint32 mode;
        qint32 system;
    };
    struct Fix
    {
        qint32 method;
        qint32 system;
    };
    // Mode and system are varied apart from each other: a stored system 4 must survive even where
    // remote control is not in use.
    const Remote remotes[]
        = { { AutoLoggingSetup::ModeNotUsed, 0 }, { AutoLoggingSetup::ModeNotUsed, 4 },
              { AutoLoggingSetup::ModeRemote, 4 }, { AutoLoggingSetup::ModePlannedLine, 4 } };
    const Fix fixes[] = { { FixGenerationSetup::MethodManual, 0 },
        { FixGenerationSetup::MethodExternal, 3 }, { FixGenerationSetup::MethodTime, 0 },
        { FixGenerationSetup::MethodDistanceSailed, 0 },
        { FixGenerationSetup::MethodDistanceAlong, 0 } };
    // Pointers keep the identity of the two configurations, which the trace below compares to name
    // the one in use.
    const Tvl::SurveyConfig::SurveyConfiguration *standIns[] = { &configuration, &edited };
    for (const Tvl::SurveyConfig::SurveyConfiguration *standIn : standIns) {
        for (const qint32 steered : { 0, 7, present }) {
            for (const Remote &remote : remotes) {
                for (const Fix &fix : fixes) {
                    // The loops run 2 * 3 * 4 * 5 = 120 combinations through the same checks, so a
                    // failure can be placed only by this text.
                    SCOPED_TRACE(testing::Message()
                        << (standIn == &edited ? "edited" : "empty") << " steered " << steered
                        << " remote " << remote.mode << "/" << remote.system << " fix "
                        << fix.method << "/" << fix.system);
                    GlobalSettings stored = settings;
                    stored.SteeredLocationID = steered;
                    stored.AutoLogging.Mode = remote.mode;
                    stored.AutoLogging.RemoteSystemID = remote.system;
                    stored.Fix.FixMethod = fix.method;
                    stored.Fix.ExternalFixSystemID = fix.system;
                    // Satisfies the interval check for the methods that have one, so that a
                    // refusal could only be about the parts the configuration lacks.
                    stored.Fix.FixInterval = 10.0;
                    ProbedSettings dialog(stored, *standIn, 1, false);
                    // Has to come between building the dialog and accept(), so that the entries to
                    // be kept are in place when OK checks and collects the page.
                    dialog.keepSettingsTheConfigurationLacks();
                    dialog.accept();
                    EXPECT_EQ(dialog.result(), QDialog::Accepted)
                        << dialog.shown.join('\n').toStdString();
                    const GlobalSettings result = dialog.getSettings();
                    // An empty configuration has no location to steer: the stored one stays.
                    EXPECT_EQ(result.SteeredLocationID, steered);
                    EXPECT_EQ(result.AutoLogging.Mode, remote.mode);
                    EXPECT_EQ(result.AutoLogging.RemoteSystemID, remote.system);
                    EXPECT_EQ(result.Fix.FixMethod, fix.method);
                    EXPECT_EQ(result.Fix.ExternalFixSystemID, fix.system);
                }
            }
        }
    }
}

// A remote display steers the server's location: the entry kept for the stand-in is shown but
// stays locked like the list it joins.
TEST_F(DiaSettingsTest, OverAStandInARemoteDisplayKeepsTheActiveOffsetLocked)
{
    using Tvl::OrvixShared::RemotingSettings;
    for (const qint32 role :
        { RemotingSettings::RoleNone, RemotingSettings::RoleServer, RemotingSettings::RoleClient }) {
        SCOPED_TRACE(testing::Message() << "role " << role);
        GlobalSettings stored = settings;
        stored.Remoting.role = role;
        // The empty configuration has no location 7, so the entry can be there only because it was
        // kept.
        stored.SteeredLocationID = 7;
        ProbedSettings dialog(stored, configuration, 1, false);
        dialog.keepSettingsTheConfigurationLacks();
        auto *offset = dialog.findChild<QComboBox *>(QStringLiteral("cmbActiveOffset"));
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->currentData().toInt(), 7);
        EXPECT_EQ(offset->isEnabled(), role != RemotingSettings::RoleClient);
        dialog.accept();
        // Holds for the locked list too: being disabled must not make the dialog drop the stored
        // location.
        EXPECT_EQ(dialog.getSettings().SteeredLocationID, 7);
    }
}
