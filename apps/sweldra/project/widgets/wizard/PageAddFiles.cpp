#include "project/widgets/wizard/PageAddFiles.h"

#include "project/AddFilesSetup.h"
#include "project/widgets/wizard/DiaAddFilesByTrajectory.h"

#include "decode/files/FileTypes.h"
#include "util/FilePaths.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int StoredNameRole = Qt::UserRole + 1;
constexpr int MarkedRole = Qt::UserRole + 2;
// Windows limits a path to 260 characters.
constexpr int maxPathLength = 259;

QString pointFileBaseName(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(QLatin1String(".tvlres")) || name.contains(QLatin1String(".tvlraw")))
        return info.completeBaseName();
    return name;
}

} // namespace

PageAddFiles::PageAddFiles(AddFilesWizardData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PageAddFiles"));
    resize(649, 716);
    setTitle(tr("Select Files"));
    QString subTitle = tr("Select the  Files you wish to add to the project, various formats are "
                          "supported.\nNote that file names should be unique in the project, "
                          "duplicate file names will be marked in the list below.");
    if (m_data->newProject)
        subTitle += tr("\nIt is also possible to add files later.");
    setSubTitle(subTitle);

    auto *layout = new QVBoxLayout(this);
    auto *typeGroup = new QGroupBox(tr("Data Type"), this);
    auto *typeRow = new QHBoxLayout(typeGroup);
    typeRow->setSpacing(30);
    m_points = new QRadioButton(tr("Result Data (Points)"), typeGroup);
    m_points->setObjectName(QStringLiteral("rbResultData"));
    m_points->setChecked(true);
    m_raw = new QRadioButton(tr("Raw Data (will be reprocessed)"), typeGroup);
    m_raw->setObjectName(QStringLiteral("rbRawData"));
    typeRow->addWidget(m_points);
    typeRow->addWidget(m_raw);
    typeRow->addStretch(1);
    layout->addWidget(typeGroup);

    auto *filesGroup = new QGroupBox(tr("Selected Files"), this);
    filesGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *filesGrid = new QGridLayout(filesGroup);
    m_list = new QListWidget(filesGroup);
    m_list->setObjectName(QStringLiteral("lwFiles"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filesGrid->addWidget(m_list, 0, 0);
    auto *buttons = new QVBoxLayout;
    auto button = [&](const QString &text, const QString &tip, const char *name) {
        auto *b = new QPushButton(text, filesGroup);
        b->setToolTip(tip);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_addFolder = button(tr("Add Folder..."), tr("Select a Folder all point files in folder will be selected"), "btnAddFolder");
    m_addFiles = button(tr("Add Files(s)..."), tr("Select one or more point files"), "btnAddFiles");
    m_addGroup = button(tr("Add Group File..."), tr("Select group file which contains the names of the point files"), "btnAddGroupFile");
    m_addByTrajectory = button(tr("Add By Traject..."), tr("Add Raw files that are referenced in a trajectory file"), "btnAddByTrajectory");
    m_remove = button(tr("Remove File(s)"), tr("Remove file(s) from selection"), "btnRemoveFiles");
    m_removeAll = button(tr("Remove All"), tr("Remove all files from selection"), "btnRemoveAll");
    buttons->addStretch(1);
    filesGrid->addLayout(buttons, 0, 1);
    layout->addWidget(filesGroup, 1);

    setTabOrder(m_list, m_points);
    setTabOrder(m_points, m_raw);
    setTabOrder(m_raw, m_addFolder);
    setTabOrder(m_addFolder, m_addFiles);
    setTabOrder(m_addFiles, m_addGroup);
    setTabOrder(m_addGroup, m_addByTrajectory);
    setTabOrder(m_addByTrajectory, m_remove);
    setTabOrder(m_remove, m_removeAll);

    connect(m_addFolder, &QPushButton::clicked, this, &PageAddFiles::OnAddFolder);
    connect(m_addGroup, &QPushButton::clicked, this, &PageAddFiles::OnAddGroupFile);
    connect(m_addFiles, &QPushButton::clicked, this, &PageAddFiles::OnAddFiles);
    connect(m_addByTrajectory, &QPushButton::clicked, this, &PageAddFiles::OnAddFilesByTrajectory);
    connect(m_remove, &QPushButton::clicked, this, &PageAddFiles::OnRemoveFiles);
    connect(m_removeAll, &QPushButton::clicked, this, &PageAddFiles::OnRemoveAll);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PageAddFiles::OnSelectionChanged);
    connect(m_points, &QRadioButton::clicked, this, &PageAddFiles::refreshControls);
    connect(m_raw, &QRadioButton::clicked, this, &PageAddFiles::refreshControls);
    m_addByTrajectory->setVisible(false);
    refreshIcons();
    OnSelectionChanged();
    setFinalPage(m_data->newProject && m_list->count() == 0);
}

PageAddFiles::~PageAddFiles() = default;

bool PageAddFiles::rawDataChosen() const
{
    return m_raw->isChecked();
}

QString PageAddFiles::storedName(const QString &path)
{
    if (path.contains(QLatin1String(".tvlres")) || path.contains(QLatin1String("tvlraw")))
        return QFileInfo(path).completeBaseName();
    return QFileInfo(path).fileName();
}

void PageAddFiles::initializePage()
{
    AddFilesToList(m_data->files);
    setFinalPage(m_data->newProject && m_list->count() == 0);
}

bool PageAddFiles::isComplete() const
{
    return m_data->newProject || m_list->count() > 0;
}

int PageAddFiles::nextId() const
{
    return rawDataChosen() ? 3 : 4;
}

void PageAddFiles::refreshControls()
{
    m_addByTrajectory->setVisible(rawDataChosen());
    refreshIcons();
}

void PageAddFiles::refreshIcons()
{
    const QIcon icon(rawDataChosen() ? QStringLiteral(":/images/Duplicate.png")
                                     : QStringLiteral(":/images/dialog-close.png"));
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (item->data(MarkedRole).toBool())
            item->setIcon(icon);
    }
}

void PageAddFiles::OnSelectionChanged()
{
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
    m_removeAll->setEnabled(m_list->count() > 0);
}

void PageAddFiles::listChanged()
{
    setFinalPage(m_data->newProject && m_list->count() == 0);
    OnSelectionChanged();
    emit completeChanged();
}

void PageAddFiles::markEntry(QListWidgetItem *item, bool marked, const QString &toolTip)
{
    QFont font = item->font();
    font.setWeight(marked ? 75 : QFont::Normal);
    item->setFont(font);
    item->setData(MarkedRole, marked);
    item->setToolTip(toolTip);
    if (marked)
        item->setIcon(QIcon(rawDataChosen() ? QStringLiteral(":/images/Duplicate.png")
                                            : QStringLiteral(":/images/dialog-close.png")));
    else
        item->setIcon(QIcon());
}

void PageAddFiles::AddFilesToList(const QStringList &files)
{
    QStringList texts;
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i) {
        texts << m_list->item(i)->text();
        names << m_list->item(i)->data(StoredNameRole).toString();
    }
    QListWidgetItem *lastMarked = nullptr;
    for (const QString &file : files) {
        const QString path = QDir::toNativeSeparators(file);
        const QString name = storedName(path);
        if (texts.contains(path))
            continue;
        auto *item = new QListWidgetItem(path, m_list);
        item->setData(StoredNameRole, name);
        const bool inProject = m_data->projectFileNames.contains(name);
        const bool inList = names.contains(name);
        if (inProject || inList) {
            QString tip;
            if (!inProject)
                tip = tr("File name already exists in list!!");
            else if (!rawDataChosen())
                tip = tr("File name already exists in project!!");
            else
                tip = tr("File name already exists in project, but for raw data it is allowed to overwrite it!");
            markEntry(item, true, tip);
            lastMarked = item;
        } else {
            item->setData(MarkedRole, false);
        }
        texts << path;
        names << name;
    }
    if (lastMarked)
        m_list->scrollToItem(lastMarked);
    listChanged();
}

void PageAddFiles::OnAddFiles()
{
    const int groups = rawDataChosen() ? Tvl::Decode::fileTypeGroupRaw : Tvl::Decode::fileTypeGroupResult;
    const QStringList filters = Tvl::Decode::fileDialogFilters(true, true, true, true, true, groups);
    QString selected = Tvl::Decode::fileTypeFilter(m_data->fileType, true);
    const QStringList chosen = QFileDialog::getOpenFileNames(this, tr("Select File(s)"),
        m_data->lastFolder, filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty())
        return;
    m_data->lastFolder = QFileInfo(chosen.first()).absoluteFilePath();
    m_data->fileType = Tvl::Decode::fileTypeFromFilter(selected);
    AddFilesToList(chosen);
}

void PageAddFiles::OnAddFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select Folder with files"),
        m_data->lastFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    m_data->lastFolder = folder;
    const int groups = rawDataChosen() ? Tvl::Decode::fileTypeGroupRaw : Tvl::Decode::fileTypeGroupResult;
    QStringList patterns;
    for (const QString &filter : Tvl::Decode::fileDialogFilters(false, true, true, false, false, groups))
        patterns << filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Tvl::Util::FolderFiles listed = Tvl::Util::listFolderFiles(folder, patterns, false);
    if (!listed.unreadable.isEmpty())
        QMessageBox::warning(this, tr("Add Files Wizard"),
            Tvl::Util::unreadableNamesText(folder, listed.unreadable));
    // Each file by its folder's own path, also where a folder's name holds a backslash.
    QStringList found;
    for (const QString &name : listed.files)
        found << QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name));
    if (found.isEmpty()) {
        if (listed.unreadable.isEmpty())
            QMessageBox::information(this, tr("Add Files Wizard"),
                tr("No") + QLatin1Char(' ') + (rawDataChosen() ? tr("raw data") : tr("result"))
                    + QLatin1Char(' ') + tr("files were found."));
        return;
    }
    AddFilesToList(found);
}

QStringList PageAddFiles::readGroupFile(const QString &groupFile, QStringList &missing)
{
    QStringList files;
    QByteArray bytes;
    if (!Tvl::Util::readFileBytes(bytes, groupFile))
        return files;
    const bool sub = QFileInfo(groupFile).completeSuffix().compare(QLatin1String("sub"), Qt::CaseInsensitive) == 0;
    const QString folder = QFileInfo(groupFile).absolutePath();
    // Group files are written by other packages in Latin-1.
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('[')))
            continue;
        QString name = line;
        if (sub) {
            const QStringList parts = line.split(QLatin1Char('='));
            if (parts.size() != 2)
                continue;
            name = parts[1].trimmed() + QStringLiteral(".pds");
        }
        const QString path = Tvl::Util::joinPath(folder, name);
        if (QFileInfo(path).isFile())
            files << path;
        else
            missing << QFileInfo(groupFile).fileName() + QStringLiteral(" - ") + path;
    }
    return files;
}

void PageAddFiles::OnAddGroupFile()
{
    const QStringList groupFiles = QFileDialog::getOpenFileNames(this, tr("Select Group File(s)"),
        m_data->lastFolder,
        tr("PDS Sub Files (*.sub)") + QStringLiteral(";;") + tr("Hypack Catalog Files (*.log)")
            + QStringLiteral(";;") + tr("All files (*.*)"));
    QStringList files;
    QStringList missing;
    for (const QString &groupFile : groupFiles)
        files << readGroupFile(groupFile, missing);
    if (!files.isEmpty()) {
        m_data->lastFolder = QFileInfo(files.first()).absoluteFilePath();
        AddFilesToList(files);
    }
    if (!missing.isEmpty())
        QMessageBox::critical(this, tr("Add Files Wizard"),
            QString::number(missing.size()) + tr(" file(s) do not exist, for example\n") + missing.first());
}

void PageAddFiles::OnAddFilesByTrajectory()
{
    DiaAddFilesByTrajectory dialog(m_data->lastFolder, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        AddFilesToList(files);
}

void PageAddFiles::OnRemoveFiles()
{
    qDeleteAll(m_list->selectedItems());
    listChanged();
}

void PageAddFiles::OnRemoveAll()
{
    if (QMessageBox::warning(this, tr("Add Files Wizard"),
            tr("Remove all the selected file entries? (Note that the files are not removed from disk)"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_list->clear();
    listChanged();
}

bool PageAddFiles::validatePage()
{
    QStringList texts;
    QStringList marked;
    for (int i = 0; i < m_list->count(); ++i) {
        texts << m_list->item(i)->text();
        if (m_list->item(i)->data(MarkedRole).toBool())
            marked << m_list->item(i)->text();
    }
    const QString projectFolder = m_data->parentFolder + QLatin1Char('/') + m_data->projectName;
    for (const QString &text : texts) {
        const QString pointFile = projectFolder + QLatin1Char('/') + pointFileBaseName(text) + QStringLiteral(".tvlres");
        if (pointFile.size() > maxPathLength) {
            QMessageBox::critical(wizard(), QString(),
                tr("The point file name of '") + QFileInfo(text).fileName() + tr("' will become too long (")
                    + QString::number(pointFile.size()) + tr("), currently up to 260 characters are supported."));
            return false;
        }
    }
    const bool raw = rawDataChosen();
    for (const QString &text : texts) {
        const int type = Tvl::Decode::detectFileType(text);
        const bool fits = raw ? Tvl::Decode::isRawFileType(type)
                              : (Tvl::Decode::isResultFileType(type) || type == Tvl::Decode::FileType::Unknown);
        if (!fits) {
            QMessageBox::critical(wizard(), QString(),
                tr("The file:\n") + text + QLatin1Char('\n') + tr(" contains no ") + (raw ? tr("raw") : tr("result"))
                    + tr(" data. Please remove it from the list."));
            return false;
        }
    }
    m_data->files.clear();
    for (const QString &text : texts)
        m_data->files << QDir::fromNativeSeparators(text);
    m_data->rawData = raw;
    m_data->reimportExisting = raw;
    m_data->duplicateNames = marked;
    if (raw || marked.isEmpty())
        return isComplete();
    QMessageBox box(QMessageBox::Warning, tr("Add Files"),
        tr("Duplicate file names found. A point file name must be unique in the project. Please remove "
           "the duplicates from the list or try auto renaming the point files."),
        QMessageBox::Ok | QMessageBox::Cancel, wizard());
    box.button(QMessageBox::Ok)->setText(tr("Auto Rename Files"));
    if (box.exec() == QMessageBox::Ok)
        autoRename();
    return false;
}

void PageAddFiles::autoRename()
{
    bool failed = false;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (!item->data(MarkedRole).toBool())
            continue;
        const QString oldPath = QDir::fromNativeSeparators(item->text());
        const QString newPath = Tvl::Util::uniqueFileName(oldPath, QStringLiteral("_"));
        if (!QFile::rename(oldPath, newPath)) {
            failed = true;
            continue;
        }
        const QString shown = QDir::toNativeSeparators(newPath);
        item->setText(shown);
        item->setData(StoredNameRole, storedName(shown));
        markEntry(item, false, tr("Renamed from '") + QDir::toNativeSeparators(oldPath)
                + QStringLiteral("' to ") + QStringLiteral("'") + shown + QStringLiteral("'"));
    }
    if (failed)
        QMessageBox::critical(wizard(), tr("Add Files Wizard"),
            tr("Some files could not be renamed, maybe the folder has no write access?"));
}
