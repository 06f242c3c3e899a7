/*
 * Restores and saves the main window's arrangement and the persistent choices of its views,
 * exports and project, and applies the tool bar icon size. restore() and save() walk nearly the
 * same list of objects over one QSettings, so a setting added to one needs its counterpart in the
 * other. Two stored arrangements exist side by side: the one recorded at start before the user's
 * is applied, which restoreDefault() returns to, and the user's own, which save() writes. The
 * backup is a third copy in a separate INI file, holding the widget state alone. The icon size has
 * no field here: the checked size action in the form holds it.
 */
#include "shell/MainWindowLayout.h"

#include "planning/geolocators/GLSetup.h"
#include "project/ProjectManagement.h"
#include "shell/AddFilesChoices.h"
#include "shell/GlobalSettings.h"
#include "shell/MainMenuForm.h"
#include "shell/MainWindow.h"
#include "shell/ShortcutSettings.h"
#include "sliceview/WidgetSliceView.h"
#include "util/IniSettings.h"
#include "util/widgets/AppStartup.h"
#include "util/widgets/SettingsSave.h"
#include "util/widgets/WidgetLayout.h"
#include "views/ChartView.h"
#include "viewsettings/GeneralSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>

namespace {

const QString KeyLayout = QStringLiteral("Layout");
const QString KeyDefaultLayout = QStringLiteral("DefaultLayout");
const QString KeyToolbarHeight = QStringLiteral("window/toolbarheight");
const QString KeyLastFilterGroup = Tvl::Sweldra::GeneralSettings::key("LastFilterGroup");

} // namespace

MainWindowLayout::MainWindowLayout(MainWindow &window)
    : m_window(window)
{ }

// Defined here, where ShortcutSettings is a complete type; the header only forward-declares it,
// and the unique_ptr needs the full type to delete it.
MainWindowLayout::~MainWindowLayout() = default;

QString MainWindowLayout::backupPath()
{
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QDir::separator()
        + QStringLiteral("LayoutBackup.ini"));
}

QString MainWindowLayout::shortcutFilePath()
{
    // Empty outside the suite's own settings folder, never one beside the working directory.
    const QString folder = Tvl::AppUtil::appSettingsFolder(true);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("ShortcutKeys.ini"));
}

void MainWindowLayout::restore()
{
    MainWindow &window = m_window;
    QSettings settings;
    window.move(0, 0);
    // Must come before any stored layout is applied, otherwise the user's arrangement would be
    // recorded as the default. It is rewritten at each start, so the default follows the docks and
    // tool bars as built now.
    Tvl::AppUtil::saveWidgetState(&window, settings, KeyDefaultLayout);
    // The stored layout wins. The separate window keys are read only when it is absent, and save()
    // does not write them.
    if (settings.contains(KeyLayout)) {
        Tvl::AppUtil::restoreWidgetState(&window, settings, KeyLayout);
    } else if (settings.contains(QStringLiteral("window/geometry"))) {
        window.setGeometry(settings.value(QStringLiteral("window/geometry")).toRect());
        window.restoreState(settings.value(QStringLiteral("window/State")).toByteArray());
        if (settings.value(QStringLiteral("window/maximized"), false).toBool())
            window.showMaximized();
    }
    setToolbarIconSize(settings.value(KeyToolbarHeight, 24).toInt());
    window.sliceView()->loadSettings(settings);
    window.generalSettings().load(settings);
    // Takes the choices out of the general settings, so those must be loaded first; save() goes
    // the other way and stores the choices before it saves the general settings.
    AddFilesChoices::take(window.generalSettings(), window.addFilesChoices());
    GlobalSettings::instance().loadSettings(settings);
    window.chartView()->loadLayerSettings(settings);
    ProjectManagement &project = window.project();
    const QString group = settings.value(KeyLastFilterGroup).toString();
    if (!group.isEmpty())
        project.selectFilterGroup(group);
    QComboBox *combo = window.form().attributeCombo();
    // Needs the global settings loaded above. An attribute the combo does not list gives index -1,
    // which leaves nothing selected.
    combo->setCurrentIndex(combo->findData(GlobalSettings::instance().getActiveAttribute()));
    // Only now: restoring the selection must not run the command.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), &window,
        &MainWindow::OnChangeGridPropertyCombo);
    project.recentProjects().load(settings);
    window.pointExportOptions().load(settings);
    window.profileExportOptions().load(settings);
    window.trackExportOptions().load(settings);
    window.gridExportSettings().readSettings(settings);
    window.gridFeatureDef().load(settings);
    project.validationRules().load(settings);
}

void MainWindowLayout::save()
{
    MainWindow &window = m_window;
    QSettings settings;
    Tvl::AppUtil::saveWidgetState(&window, settings, KeyLayout);
    settings.setValue(KeyToolbarHeight, checkedToolbarSize());
    window.sliceView()->saveSettings(settings);
    AddFilesChoices::store(window.addFilesChoices(), window.generalSettings());
    window.generalSettings().save(settings);
    GlobalSettings::instance().saveSettings(settings);
    ProjectManagement &project = window.project();
    // With no current group the stored name stays as it was, so the next start selects the earlier
    // group again.
    if (!project.currentFilterGroupName().isEmpty())
        settings.setValue(KeyLastFilterGroup, project.currentFilterGroupName());
    window.chartView()->saveLayerSettings(settings);
    project.recentProjects().save(settings);
    window.pointExportOptions().save(settings);
    window.profileExportOptions().save(settings);
    window.trackExportOptions().save(settings);
    window.gridExportSettings().writeSettings(settings);
    window.gridFeatureDef().save(settings);
    project.validationRules().save(settings);
    // Also kept as the window goes; here its failure is told with the rest.
    project.geoLocators().getSetup().save(settings);
    Tvl::AppUtil::saveSettingsOrTell(settings, window.userPrompt());
}

void MainWindowLayout::setToolbarIconSize(int size)
{
    // Takes the largest step not above the size, and the small entry for anything below 20: 31
    // checks the 24 entry, 18 the 16 entry, 48 the 32 entry. An in-between size is therefore saved
    // back as its step.
    const char *name = size >= 32 ? "actionExtraLarge"
        : size >= 24              ? "actionLarge"
        : size >= 20              ? "actionMedium"
                                  : "actionSmall";
    m_window.actionNamed(QString::fromLatin1(name))->setChecked(true);
    // Reads the size back from the checked entry, so the entry has to be checked first.
    applyToolbarHeight();
}

int MainWindowLayout::checkedToolbarSize() const
{
    // One size entry is checked at a time.
    if (m_window.actionNamed(QStringLiteral("actionSmall"))->isChecked())
        return 16;
    if (m_window.actionNamed(QStringLiteral("actionMedium"))->isChecked())
        return 20;
    if (m_window.actionNamed(QStringLiteral("actionExtraLarge"))->isChecked())
        return 32;
    return 24;
}

void MainWindowLayout::applyToolbarHeight()
{
    MainWindow &window = m_window;
    const int size = checkedToolbarSize();
    window.setIconSize(QSize(size, size));
    // findChildren also descends into nested widgets; the parent test leaves tool bars inside
    // docks and views at their own icon size.
    for (QToolBar *bar : window.findChildren<QToolBar *>())
        if (bar->parentWidget() == &window)
            bar->setIconSize(QSize(size, size));
}

void MainWindowLayout::setupShortcuts()
{
    // shortcuts() dereferences this pointer, so it may be called only after this has run.
    m_shortcuts = std::make_unique<ShortcutSettings>(m_window);
    m_shortcuts->setup(shortcutFilePath());
}

void MainWindowLayout::restoreDefault()
{
    if (!m_window.askQuestion(QStringLiteral("Sweldra"), QStringLiteral("Restore Default Layout?")))
        return;
    QSettings settings;
    // Only the widget state returns to the default; the icon size entry and the other settings
    // stay, and the user's stored layout is replaced only by the next save().
    Tvl::AppUtil::restoreWidgetState(&m_window, settings, KeyDefaultLayout);
}

void MainWindowLayout::loadBackup()
{
    const QString path = backupPath();
    if (!QFile::exists(path)) {
        m_window.inform(QMessageBox::Information, m_window.windowTitle(),
            QStringLiteral("No Layout backup file found."));
        return;
    }
    if (!m_window.askQuestion(
            QStringLiteral("Sweldra"), QStringLiteral("Load Layout from Backup?")))
        return;
    // Format and key must match those in saveBackup(), or the stored state is not found.
    QSettings file(path, Tvl::Util::iniSettingsFormat());
    Tvl::AppUtil::restoreWidgetState(&m_window, file, QString());
}

void MainWindowLayout::saveBackup()
{
    const QString path = backupPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings file(path, Tvl::Util::iniSettingsFormat());
        Tvl::AppUtil::saveWidgetState(&m_window, file, QString());
        QString error;
        // QSettings may hold writes back, so the file is synced here to learn of a failure before
        // success is reported.
        if (!Tvl::Util::syncSettings(file, &error)) {
            m_window.inform(QMessageBox::Critical, m_window.windowTitle(),
                QStringLiteral("The layout could not be saved to backup file:\n")
                    + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
            return;
        }
    }
    m_window.inform(QMessageBox::Information, m_window.windowTitle(),
        QStringLiteral("The layout was saved to backup file:\n") + QDir::toNativeSeparators(path));
}
