#include "wizard/PageAddFiles.h"

#include "decode/files/FileTypes.h"
#include "util/FilePaths.h"
#include "util/TextFiles.h"
#include "wizard/CreateFromRawData.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QStringList rawFilters(bool full)
{
    return Tvl::Decode::fileDialogFilters(
        true, false, false, false, full, Tvl::Decode::fileTypeGroupRaw);
}

} // namespace

PageAddFiles::PageAddFiles(sCreateFromRawData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setTitle(tr("Select Files"));
    setSubTitle(tr("Select the Raw files to create a track from"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Selected Files"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("lstFiles"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    groupLayout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, const QString &tip, const char *name) {
        auto *b = new QPushButton(text, group);
        b->setToolTip(tip);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *folder = button(tr("Add Folder..."),
        tr("Select a Folder all point files in folder will be selected"), "btnAddFolder");
    QPushButton *files
        = button(tr("Add Files(s)..."), tr("Select one or more point files"), "btnAddFiles");
    QPushButton *groupFile = button(tr("Add Group File..."),
        tr("Select group file which contains the names of the point files"), "btnAddGroup");
    m_btnRemove = button(tr("Remove File(s)"), tr("Remove file(s) from selection"), "btnRemove");
    m_btnRemoveAll
        = button(tr("Remove All"), tr("Remove all files from selection"), "btnRemoveAll");
    buttons->addStretch(1);
    groupLayout->addLayout(buttons);
    layout->addWidget(group);
    connect(folder, &QPushButton::clicked, this, &PageAddFiles::OnAddFolder);
    connect(files, &QPushButton::clicked, this, &PageAddFiles::OnAddFiles);
    connect(groupFile, &QPushButton::clicked, this, &PageAddFiles::OnAddGroupFile);
    connect(m_btnRemove, &QPushButton::clicked, this, &PageAddFiles::OnRemoveFiles);
    connect(m_btnRemoveAll, &QPushButton::clicked, this, &PageAddFiles::OnRemoveAll);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PageAddFiles::OnSelectionChanged);
    OnSelectionChanged();
}

PageAddFiles::~PageAddFiles() = default;

QStringList PageAddFiles::listedFiles() const
{
    QStringList files;
    for (int i = 0; i < m_list->count(); ++i)
        files.append(m_list->item(i)->text());
    return files;
}

void PageAddFiles::addFilesToList(const QStringList &paths)
{
    // Also a path named twice in one call (a group file listing it twice) is listed once,
    // or the creation would read it twice.
    QStringList listed = listedFiles();
    QListWidgetItem *last = nullptr;
    for (const QString &path : paths) {
        const QString native = QDir::toNativeSeparators(path);
        if (listed.contains(native))
            continue;
        listed.append(native);
        last = new QListWidgetItem(native, m_list);
    }
    if (last)
        m_list->scrollToItem(last);
    OnSelectionChanged();
}

void PageAddFiles::initializePage()
{
    addFilesToList(m_data->files);
    emit completeChanged();
}

bool PageAddFiles::isComplete() const
{
    return m_list->count() > 0;
}

bool PageAddFiles::validatePage()
{
    const QStringList files = listedFiles();
    for (const QString &path : files) {
        if (!Tvl::Decode::isRawFileType(Tvl::Decode::detectFileType(path))) {
            showCritical(tr("The file:\n") + path
                + tr("\n contains no raw data. Please remove it from the list."));
            return false;
        }
    }
    m_data->files = files;
    return isComplete();
}

void PageAddFiles::OnAddFiles()
{
    QString selected = Tvl::Decode::fileTypeFilter(m_data->fileType, true);
    const QStringList files = chooseFiles(rawFilters(true), selected);
    if (files.isEmpty())
        return;
    m_data->fileType = Tvl::Decode::fileTypeFromFilter(selected);
    addFilesToList(files);
    emit completeChanged();
}

void PageAddFiles::OnAddFolder()
{
    const QString folder = chooseFolder();
    if (folder.isEmpty())
        return;
    QStringList patterns;
    for (const QString &filter : rawFilters(false))
        patterns += filter.split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
    const Tvl::Util::FolderFiles listed = Tvl::Util::listFolderFiles(folder, patterns, true);
    if (!listed.unreadable.isEmpty())
        showCritical(Tvl::Util::unreadableNamesText(folder, listed.unreadable));
    addFilesToList(listed.files);
    emit completeChanged();
}

void PageAddFiles::readGroupFile(
    const QString &groupFile, QStringList &found, QStringList &missing)
{
    const QFileInfo info(groupFile);
    const bool subFile = info.completeSuffix().toLower() == QLatin1String("sub");
    QStringList lines;
    Tvl::Util::readTextLines(lines, groupFile);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('[')))
            continue;
        QString entry;
        if (subFile) {
            const QStringList parts = line.split(QLatin1Char('='));
            if (parts.size() != 2)
                continue;
            entry = parts[1].trimmed() + QStringLiteral(".pds");
        } else {
            entry = line;
        }
        const QString path = Tvl::Util::joinPath(info.absolutePath(), entry);
        if (QFileInfo::exists(path))
            found.append(path);
        else
            missing.append(info.fileName() + QStringLiteral(" - ") + path);
    }
}

void PageAddFiles::OnAddGroupFile()
{
    QStringList found;
    QStringList missing;
    for (const QString &groupFile : chooseGroupFiles())
        readGroupFile(groupFile, found, missing);
    if (!found.isEmpty()) {
        addFilesToList(found);
        emit completeChanged();
    }
    if (!missing.isEmpty())
        showCritical(QString::number(missing.size())
            + tr(" file(s) do not exist, for example\n") + missing.front());
}

void PageAddFiles::OnRemoveFiles()
{
    qDeleteAll(m_list->selectedItems());
    OnSelectionChanged();
    emit completeChanged();
}

void PageAddFiles::OnRemoveAll()
{
    // Only the entries go; no file is touched on disk.
    if (askYesNo(tr("Remove all the selected file entries? (Note that the files are not "
                    "removed from disk)")))
        m_list->clear();
    OnSelectionChanged();
    emit completeChanged();
}

void PageAddFiles::OnSelectionChanged()
{
    m_btnRemove->setEnabled(!m_list->selectedItems().isEmpty());
    m_btnRemoveAll->setEnabled(m_list->count() > 0);
}

QStringList PageAddFiles::chooseFiles(const QStringList &filters, QString &selectedFilter)
{
    return QFileDialog::getOpenFileNames(this, tr("Select File(s)"), m_data->lastFolder(),
        filters.join(QStringLiteral(";;")), &selectedFilter);
}

QString PageAddFiles::chooseFolder()
{
    return QFileDialog::getExistingDirectory(this, tr("Select Folder with the raw files"),
        m_data->lastFolder(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QStringList PageAddFiles::chooseGroupFiles()
{
    return QFileDialog::getOpenFileNames(this, tr("Select Group File(s)"), m_data->lastFolder(),
        QStringLiteral("PDS Sub Files (*.sub);;Hypack Catalog Files (*.log);;All files (*.*)"));
}

bool PageAddFiles::askYesNo(const QString &text)
{
    return QMessageBox::warning(this, QString(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void PageAddFiles::showCritical(const QString &text)
{
    QMessageBox::critical(this, QString(), text);
}
