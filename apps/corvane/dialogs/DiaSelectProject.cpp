/*
 * Lets the user pick a project file, or make one with the wizard, and leaves the result in
 * m_projectFile for the caller to read after the dialog closes. The path comes from one of three
 * places: the selected row of the recent list, the file chooser behind "Browse...", or the project
 * file that onNewWizard() has just written. The Open button follows m_projectFile, so a route that
 * fills it either refreshes the button or closes the dialog at once. Window geometry and the last
 * raw file type live in QSettings between runs; both accept() and reject() write them through
 * saveState().
 */
#include "dialogs/DiaSelectProject.h"

#include "util/StandardFolders.h"
#include "util/widgets/DocumentsFolder.h"
#include "wizard/NewProjectWizard.h"

#include "util/widgets/WindowGeometry.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("DiaSelectProject/geometry");
const QString codecKey = QStringLiteral("DiaSelectProject/LastCodec");

// The earlier date is taken because copying a file often gives it a new creation time but keeps
// its modification time. A file modified at 1000 and copied at 5000 still counts as 1000.
qint64 fileTime(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const QDateTime born = info.birthTime();
    // Not every file system keeps a creation time.
    if (!born.isValid())
        return modified.toMSecsSinceEpoch();
    return std::min(born.toMSecsSinceEpoch(), modified.toMSecsSinceEpoch());
}

} // namespace

bool projectFileTimeLess(const ProjectFile::RawFile &a, const ProjectFile::RawFile &b)
{
    return fileTime(a.path) < fileTime(b.path);
}

DiaSelectProject::DiaSelectProject(const QStringList &recentFiles, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select Project"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/SelectProject.png")));
    resize(533, 531);
    setSizeGripEnabled(true);

    auto *group = new QGroupBox(tr("Recent Projects"), this);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("lstRecentFiles"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With the horizontal scroll bar off, long paths are cut in the middle, so the start of the
    // path and the file name both stay readable.
    m_list->setTextElideMode(Qt::ElideMiddle);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    m_open = new QPushButton(tr("Open"), this);
    m_open->setObjectName(QStringLiteral("btnOpen"));
    m_open->setDefault(true);
    auto *btnNew = new QPushButton(tr("New..."), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    auto *btnBrowse = new QPushButton(tr("Browse..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    auto *btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : { m_open, btnNew, btnBrowse, btnCancel })
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(m_open, &QPushButton::clicked, this, &DiaSelectProject::accept);
    connect(btnCancel, &QPushButton::clicked, this, &DiaSelectProject::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &DiaSelectProject::onBrowseProjectFile);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        &DiaSelectProject::onRecentListSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DiaSelectProject::onRecentListDoubleClick);
    connect(btnNew, &QPushButton::clicked, this, &DiaSelectProject::onNewWizard);

    // Walks backwards so that the newest project comes first, and skips entries whose file is
    // gone. With { a, b, c } and c deleted, the list shows b, a and m_lastFolder becomes the
    // folder of b.
    for (int i = recentFiles.size() - 1; i >= 0; --i) {
        const QFileInfo info(recentFiles[i]);
        if (!info.isFile())
            continue;
        if (m_list->count() == 0)
            m_lastFolder = info.absolutePath();
        m_list->addItem(QDir::toNativeSeparators(recentFiles[i]));
    }
    // Selecting the row emits itemSelectionChanged, which fills m_projectFile. The connections
    // above must therefore be made before this point.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Reached with an empty folder only when no recent file exists any more.
    if (m_lastFolder.isEmpty())
        m_lastFolder = Tvl::AppUtil::madeDocumentsFolder(this);

    QSettings settings;
    if (settings.contains(geometryKey))
        Tvl::Util::restoreGeometryBytes(this, settings.value(geometryKey).toByteArray());
    m_lastCodec = settings.value(codecKey, 9).toInt();
    // An empty list sends no selection signal, so the Open button has to be disabled from here.
    enableControls();
}

DiaSelectProject::~DiaSelectProject() = default;

void DiaSelectProject::onRecentListSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    m_projectFile = selected.isEmpty() ? QString() : selected.first()->text();
    enableControls();
}

void DiaSelectProject::enableControls()
{
    m_open->setEnabled(!m_projectFile.isEmpty());
}

// Takes the path from the selection again before accepting, so the answer matches the row under
// the double click.
void DiaSelectProject::onRecentListDoubleClick()
{
    onRecentListSelectionChanged();
    if (m_open->isEnabled())
        accept();
}

void DiaSelectProject::onBrowseProjectFile()
{
    const QString caption = tr("Open Project File");
    const QString filter = tr("Corvane Project (*.prj)");
    const QString path = m_chooseFile
        ? m_chooseFile(caption, m_lastFolder, filter)
        : QFileDialog::getOpenFileName(this, caption, m_lastFolder, filter);
    // An empty path means the file dialog was cancelled; the earlier selection stays valid.
    if (path.isEmpty())
        return;
    m_projectFile = path;
    m_lastFolder = QFileInfo(path).absolutePath();
    accept();
}

// Uses nothing but the answers and the dates of the raw files, so it works without a dialog.
ProjectFile DiaSelectProject::projectFromWizard(const sNewProject &answers)
{
    ProjectFile project;
    project.svpSource = answers.svpSource;
    // Profiles inside the raw files need no file of their own.
    if (answers.svpSource != 1)
        project.svpFile = answers.svpFile;
    project.setupFile = answers.setupFile;
    project.trajectoryFile = answers.trajectoryFile;
    project.trajectoryRefTime = answers.trajectoryRefTime;
    project.mbeManufacturer = answers.mbeManufacturer;
    project.mbeModel = answers.mbeModel;
    project.overruleMbeModel = answers.overruleMbeModel;
    project.blockAllLaserData = answers.calibrateMultibeam;
    project.blockRange = answers.blockRange;
    project.blockRangeMin = answers.blockRangeMin;
    project.blockRangeMax = answers.blockRangeMax;
    for (const QString &path : answers.rawFiles)
        project.addRawFile(path);
    // The stable sort keeps files with equal times in the order the wizard listed them.
    std::stable_sort(project.rawFiles.begin(), project.rawFiles.end(), projectFileTimeLess);
    return project;
}

// The members change only after the project has been saved. If the wizard is cancelled or writing
// fails, this dialog stays open with its previous selection.
void DiaSelectProject::onNewWizard()
{
    sNewProject start;
    start.folder = m_lastFolder;
    start.rawFileType = m_lastCodec;
    NewProjectWizard wizard(start, this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    const sNewProject answers = wizard.projectSettings();
    const ProjectFile project = projectFromWizard(answers);
    // The writer's own status counts, not only that some file is there afterwards.
    if (answers.projectFile.isEmpty() || !project.save(answers.projectFile)) {
        QMessageBox::critical(this, QString(),
            tr("Unable to create project file. Check writing rights on folder please."));
        return;
    }
    m_projectFile = answers.projectFile;
    m_lastCodec = answers.rawFileType;
    m_newProject = true;
    if (!answers.folder.isEmpty() && QFileInfo(answers.folder).isDir())
        m_lastFolder = answers.folder;
    accept();
}

// Runs on cancel too, and closing the window by its title bar also ends in reject(). The codec
// stored is then the one last used successfully.
void DiaSelectProject::saveState()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(codecKey, m_lastCodec);
}

void DiaSelectProject::accept()
{
    saveState();
    QDialog::accept();
}

void DiaSelectProject::reject()
{
    saveState();
    QDialog::reject();
}
