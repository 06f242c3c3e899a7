/*
 * Wraps the profile collection editor in a main window with file commands, a recent-files menu and
 * stored settings. The document's state is the path in m_currentFile and Qt's window-modified
 * flag, which the editor's svpEntriesChanged sets and setCurrentFile clears. Commands that would
 * replace or close the collection ask maybeSave first and stop when it returns false. Loading and
 * successful saving both go through setCurrentFile, which also updates the title, the recent list
 * and the import folder. Call start after construction: it shows the window and sets the first
 * title.
 */
#include "mainwindow/AmplethMainWindow.h"

#include "editor/SvpCollectionEditorWidget.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "util/widgets/AboutText.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/SettingsSave.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString fileFilter = QStringLiteral("Tarvelin SVP (*.tvlsvp)");
const QString recentKey = QStringLiteral("recentFileList");

// A null fallback leaves it to the theme alone, and the icon is then empty if the theme lacks that
// name.
QIcon themeIcon(const char *name, const char *fallback)
{
    return fallback ? QIcon::fromTheme(QString::fromLatin1(name),
                          QIcon(QStringLiteral(":/images/") + QString::fromLatin1(fallback)))
                    : QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace

AmplethMainWindow::AmplethMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    Tvl::AppUtil::initProgress(this);
    m_editor = new Tvl::ProcWidgets::SvpCollectionEditorWidget(this);
    setCentralWidget(m_editor);
    setWindowIcon(QIcon(QStringLiteral(":/images/Ampleth.png")));
    buildMenus();
    statusBar()->showMessage(tr("Ready"));
    loadSettings();
    connect(m_editor, &Tvl::ProcWidgets::SvpCollectionEditorWidget::svpEntriesChanged, this,
        [this] { setWindowModified(true); });

    chooseOpenFile = [this](const QString &caption, const QString &start, const QString &filter) {
        return QFileDialog::getOpenFileName(this, caption, start, filter);
    };
    chooseSaveFile = [this](const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(this, tr("Save SVP Collection"), start, filter);
    };
    askSave = [this](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QString(), text,
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::NoButton);
        // Escape or closing the box counts as Cancel, so maybeSave then returns false.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    showCritical = [this](const QString &text) { QMessageBox::critical(this, QString(), text); };
}

AmplethMainWindow::~AmplethMainWindow() = default;

void AmplethMainWindow::buildMenus()
{
    const auto make = [this](const QString &text, const QIcon &icon, const QKeySequence &keys,
                          const QString &tip) {
        auto *action = new QAction(icon, text, this);
        action->setShortcut(keys);
        action->setStatusTip(tip);
        return action;
    };
    QAction *newAction = make(tr("&New"), themeIcon("document-new", "new.png"),
        QKeySequence::New, tr("New SVP Collection"));
    QAction *openAction = make(tr("&Open..."),
        themeIcon("document-open", "document-open-folder.png"), QKeySequence::Open,
        tr("Open SVP Collection"));
    QAction *saveAction = make(tr("&Save"), themeIcon("document-save", "document-save-5.png"),
        QKeySequence::Save, tr("Save SVP Collection to Disk"));
    QAction *saveAsAction = make(tr("Save &As..."), themeIcon("document-save-as", nullptr),
        QKeySequence::SaveAs, tr("Save the SVP Collection under a new name"));
    QAction *closeAction = make(tr("&Close"), QIcon(), QKeySequence(tr("Ctrl+W")),
        tr("Close this window"));
    QAction *exitAction = make(tr("E&xit"), themeIcon("application-exit", nullptr),
        QKeySequence::Quit, tr("Exit the application"));
    QAction *aboutAction = make(tr("&About"), QIcon(), QKeySequence(),
        tr("Show the application's About box"));
    connect(newAction, &QAction::triggered, this, &AmplethMainWindow::newCollection);
    connect(openAction, &QAction::triggered, this, &AmplethMainWindow::openCollection);
    connect(saveAction, &QAction::triggered, this, &AmplethMainWindow::save);
    connect(saveAsAction, &QAction::triggered, this, &AmplethMainWindow::saveAs);
    // Close and Exit both lead to closeEvent, so the question about unsaved changes comes up
    // either way.
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(exitAction, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    connect(aboutAction, &QAction::triggered, this, &AmplethMainWindow::about);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(newAction);
    file->addAction(openAction);
    file->addAction(saveAction);
    file->addAction(saveAsAction);
    file->addSeparator();
    QMenu *recent = file->addMenu(tr("Recent..."));
    m_recentMenuAction = recent->menuAction();
    // The entries are made once and hidden; updateRecentMenu gives them text, path and visibility
    // when the menu is about to open.
    for (QAction *&action : m_recentActions) {
        action = recent->addAction(QString());
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &AmplethMainWindow::openRecentFile);
    }
    connect(recent, &QMenu::aboutToShow, this, &AmplethMainWindow::updateRecentMenu);
    m_recentSeparator = file->addSeparator();
    const bool anyRecent = !storedRecentFiles().isEmpty();
    m_recentMenuAction->setVisible(anyRecent);
    m_recentSeparator->setVisible(anyRecent);
    file->addAction(closeAction);
    file->addAction(exitAction);
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(aboutAction);

    QToolBar *bar = addToolBar(tr("File"));
    bar->addAction(newAction);
    bar->addAction(openAction);
    bar->addAction(saveAction);
}

// The window is shown before loading, so an error box from loadFile has a visible window behind
// it. A path that is not an existing file is ignored, and the window starts as Untitled,
// unmodified and without the default profile that New puts in.
void AmplethMainWindow::start(const QString &path)
{
    show();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        loadFile(path);
    else
        setCurrentFile(QString());
}

// True means the caller may drop the present collection. Choosing Save gives true only if the file
// was written: a failed write or a cancelled Save As returns false, and the caller stops with the
// changes intact.
bool AmplethMainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    const QString name
        = m_currentFile.isEmpty() ? tr("Untitled") : QFileInfo(m_currentFile).fileName();
    switch (askSave(tr("The document '") + name
        + tr("' has been modified.\nDo you want to save your changes?"))) {
    case QMessageBox::Save:
        return m_currentFile.isEmpty() ? saveAs() : saveFile(m_currentFile);
    case QMessageBox::Cancel:
        return false;
    default:
        return true;
    }
}

void AmplethMainWindow::newCollection()
{
    if (!maybeSave())
        return;
    loadFile(QString());
    // A new collection is unsaved from its creation.
    setWindowModified(true);
}

void AmplethMainWindow::openCollection()
{
    const QString path = chooseOpenFile(
        tr("Open a Tarvelin SVP Collection"), m_editor->lastImportFolder(), fileFilter);
    // The order matters: a cancelled file choice returns before the question about saving is
    // asked.
    if (path.isEmpty() || !maybeSave())
        return;
    loadFile(path);
}

// sender() is the menu entry, whose data holds the full path, while its text shows just the file
// name.
void AmplethMainWindow::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action && maybeSave())
        loadFile(action->data().toString());
}

bool AmplethMainWindow::save()
{
    return m_currentFile.isEmpty() ? saveAs() : saveFile(m_currentFile);
}

bool AmplethMainWindow::saveAs()
{
    // With no current file the proposal is the last import folder plus "/Untitled", such as
    // /data/casts/Untitled.
    const QString proposal = m_currentFile.isEmpty()
        ? m_editor->lastImportFolder() + QStringLiteral("/Untitled")
        : m_currentFile;
    const QString path = chooseSaveFile(proposal, fileFilter);
    if (path.isEmpty())
        return false;
    return saveFile(path);
}

// getCollection takes in edits still in the profile editor, so they are written as well. If
// writing fails, the current path and the modified flag stay as they were, and false tells
// maybeSave to stop a close.
bool AmplethMainWindow::saveFile(const QString &path)
{
    Tvl::SurveyConfig::SvpProfileCollection collection = m_editor->getCollection();
    QString reason;
    if (!collection.saveToFile(path, &reason)) {
        // The editor keeps the collection, to be saved again once there is room.
        showCritical(tr("The SVP Collection could not be written to\n%1\n%2").arg(path, reason));
        return false;
    }
    setCurrentFile(path);
    statusBar()->showMessage(tr("File saved"), 2000);
    return true;
}

void AmplethMainWindow::loadFile(const QString &path)
{
    Tvl::SurveyConfig::SvpProfileCollection collection;
    m_currentFile.clear();
    bool read = true;
    if (!path.isEmpty()) {
        read = collection.loadFromFile(path);
        if (!read)
            showCritical(tr("Failed to read SVP Collection file, please check format."));
    } else {
        Tvl::SurveyConfig::SvpProfile profile;
        profile.setDefaultProfile();
        collection.addProfile(profile, true);
    }
    m_editor->setCollection(collection);
    // After a failed read the path is left empty, so the next Save asks for a name instead of
    // writing over the file that could not be read. This call comes after setCollection because it
    // clears the modified flag.
    setCurrentFile(read ? path : QString());
}

void AmplethMainWindow::setCurrentFile(const QString &path)
{
    setWindowModified(false);
    // Compared with windowFilePath because loadFile has already emptied m_currentFile. Saving
    // again under the same path thus leaves the recent list alone.
    if (!path.isEmpty() && path != windowFilePath())
        updateRecentFiles(path);
    m_currentFile = path;
    const QString name = path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName();
    // Qt shows [*] as an asterisk while the window is modified and as nothing otherwise.
    setWindowTitle(name + QStringLiteral("[*] - ") + QCoreApplication::applicationName());
    if (!path.isEmpty())
        setWindowFilePath(path);
    if (QFileInfo(path).isFile())
        m_editor->setLastImportFolder(QFileInfo(path).absolutePath());
}

// Newest first. A missing array has size 0 and gives an empty list.
QStringList AmplethMainWindow::storedRecentFiles()
{
    QSettings settings;
    QStringList files;
    const int count = settings.beginReadArray(recentKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        files.append(settings.value(QStringLiteral("file")).toString());
    }
    settings.endArray();
    return files;
}

// Moves the path to the front without leaving a duplicate: A, B, C with path B becomes B, A, C.
// With path A the list is unchanged and nothing is written. The stored list is not shortened;
// updateRecentMenu limits what is shown.
void AmplethMainWindow::updateRecentFiles(const QString &path)
{
    const QStringList stored = storedRecentFiles();
    QStringList files = stored;
    files.removeAll(path);
    files.prepend(path);
    if (files != stored) {
        QSettings settings;
        settings.beginWriteArray(recentKey, files.size());
        for (int i = 0; i < files.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("file"), files[i]);
        }
        settings.endArray();
    }
    m_recentMenuAction->setVisible(!files.isEmpty());
    m_recentSeparator->setVisible(!files.isEmpty());
}

void AmplethMainWindow::updateRecentMenu()
{
    const QStringList files = storedRecentFiles();
    const int n = std::min<int>(files.size(), RecentShown);
    for (int i = 0; i < RecentShown; ++i) {
        if (i < n) {
            // The first entry reads "&1 season.tvlsvp", so key 1 chooses it. The file name is put
            // in last, so a %1 in it is not taken for a placeholder.
            m_recentActions[i]->setText(
                tr("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
            m_recentActions[i]->setData(files[i]);
        }
        m_recentActions[i]->setVisible(i < n);
    }
}

void AmplethMainWindow::about()
{
    Tvl::AppUtil::showAboutBox(Tvl::AppUtil::aboutText(), this);
}

void AmplethMainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open. The settings are saved only once the close is
    // agreed.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

void AmplethMainWindow::loadSettings()
{
    QSettings settings;
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Without stored geometry the window takes a third of the screen's width and half its
        // height, unless its contents need more: 640 by 540 on 1920 by 1080, moved to 640, 270.
        resize(area.width() / 3, area.height() / 2);
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    m_editor->setLastImportFolder(settings.value(QStringLiteral("LastImportFolder")).toString());
}

void AmplethMainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastImportFolder"), m_editor->lastImportFolder());
    Tvl::AppUtil::saveSettingsOrTell(settings, showCritical);
}
