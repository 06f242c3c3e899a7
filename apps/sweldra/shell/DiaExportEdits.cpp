#include "shell/DiaExportEdits.h"

#include "project/ProjectManagement.h"
#include "shell/FileLocator.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace {

const QString Group = QStringLiteral("DiaExportEdits/");

// Whether folder is the project's folder or lies below it: the files there are the project's
// own copies, which would take the edits in place of their sources.
bool liesInside(const QString &folder, const QString &project)
{
    const QString inner = QDir(folder).canonicalPath();
    const QString outer = QDir(project).canonicalPath();
    return !inner.isEmpty() && !outer.isEmpty()
        && (inner == outer || inner.startsWith(outer + QLatin1Char('/')));
}

} // namespace

bool DiaExportEdits::takesEdits(int32_t type)
{
    static const std::set<int32_t> types { 1, 2, 4, 5, 6, 7, 8, 12, 15, 16, 17, 19 };
    return types.count(type) > 0;
}

QString DiaExportEdits::FileRecord::remark() const
{
    if (!supported)
        return QStringLiteral("Unsupported Format");
    if (!pointFileExists)
        return QStringLiteral("Point File Not Found");
    return exportFileExists ? QStringLiteral("--") : QStringLiteral("Export File Not Found");
}

DiaExportEdits::DiaExportEdits(ProjectManagement &project, const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_projectWasOpen(project.isOpen())
    , m_indexPath(project.isOpen() ? project.getIndex().indexFilePath() : QString())
    , m_systems(project.getIndex().getSystemInfo())
{
    buildForm();
    m_edtFolder->setText(folder);
    QSettings settings;
    m_cbCloneFiles->setChecked(settings.value(Group + QStringLiteral("CloneFiles"), false).toBool());
    m_cbIncludeSubFolders->setChecked(settings.value(Group + QStringLiteral("IncludeSubFolders"), false).toBool());
    m_cmbSystems->setNoneSelectedText(QStringLiteral("<None Selected>"));
    m_cmbSystems->setAllSelectedText(QStringLiteral("<All Selected>"));
    int position = 0;
    std::set<int> unchecked;
    for (const auto &[id, info] : m_systems.systems()) {
        const QString text = QString::fromStdWString(info.name) + QStringLiteral("[%1]").arg(id);
        m_cmbSystems->addItemWithLabel(text, text, position);
        if (!project.getIndex().isSystemEnabled(id, info.name))
            unchecked.insert(position);
        ++position;
    }
    m_cmbSystems->checkAll();
    m_cmbSystems->setUncheckedItemIdSet(unchecked);
    m_cmbSystems->setCurrentIndex(-1);
    m_gbSystems->setVisible(!m_systems.systems().empty());
    if (settings.contains(Group + QStringLiteral("geometry")))
        restoreGeometry(settings.value(Group + QStringLiteral("geometry")).toByteArray());
    // The dialog is shown before the folder is scanned.
    QTimer::singleShot(m_cbIncludeSubFolders->isChecked() ? 250 : 0, this, &DiaExportEdits::OnStartup);
    UpdateControls();
}

void DiaExportEdits::buildForm()
{
    setObjectName(QStringLiteral("DiaExportEdits"));
    setWindowTitle(tr("Export Edits"));
    setAccessibleDescription(tr("Export Edits to Source Files"));
    setWindowIcon(QIcon(QStringLiteral(":/images/folder-export-pink.png")));
    setSizeGripEnabled(true);
    resize(901, 862);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Export of flags and height modifications to the original files. Select the folder "
                                "where original files are located. Files are matched based on file names."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *systems = new QGroupBox(tr("System Selection"), this);
    systems->setObjectName(QStringLiteral("gbSystems"));
    m_gbSystems = systems;
    auto *systemsLayout = new QVBoxLayout(systems);
    m_cmbSystems = new Tvl::Widgets::QCheckComboBox(systems);
    m_cmbSystems->setObjectName(QStringLiteral("cmbSystems"));
    m_cmbSystems->setMaxVisibleItems(30);
    systemsLayout->addWidget(m_cmbSystems);
    layout->addWidget(systems);

    auto *original = new QGroupBox(tr("Folder with original files:"), this);
    original->setObjectName(QStringLiteral("gbOriginal"));
    auto *originalLayout = new QGridLayout(original);
    m_edtFolder = new QLineEdit(original);
    m_edtFolder->setObjectName(QStringLiteral("edtFolder"));
    m_edtFolder->setReadOnly(true);
    auto *browse = new QPushButton(tr("Browse..."), original);
    browse->setObjectName(QStringLiteral("butBrowse"));
    m_cbIncludeSubFolders = new QCheckBox(tr("Include subfolders"), original);
    m_cbIncludeSubFolders->setObjectName(QStringLiteral("cbIncludeSubFolders"));
    m_cbIncludeSubFolders->setToolTip(tr("Enable this option when files are located in various subfolders of folder."));
    originalLayout->addWidget(m_edtFolder, 0, 0);
    originalLayout->addWidget(browse, 0, 1);
    originalLayout->addWidget(m_cbIncludeSubFolders, 1, 0, 1, 2);
    layout->addWidget(original);

    auto *files = new QGroupBox(tr("File Overview"), this);
    files->setObjectName(QStringLiteral("gbFiles"));
    auto *filesLayout = new QVBoxLayout(files);
    m_table = new QTableWidget(0, 4, files);
    m_table->setObjectName(QStringLiteral("tableFiles"));
    m_table->setHorizontalHeaderLabels({ tr("Select (ID):"), tr("Point File:"), tr("Export File:"), tr("Remarks:") });
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    filesLayout->addWidget(m_table);
    auto *row = new QHBoxLayout;
    auto *all = new QPushButton(tr("Select All"), files);
    all->setObjectName(QStringLiteral("butSelectAll"));
    auto *none = new QPushButton(tr("Select None"), files);
    none->setObjectName(QStringLiteral("butSelectNone"));
    auto *refresh = new QPushButton(tr("Refresh"), files);
    refresh->setObjectName(QStringLiteral("butRefresh"));
    m_cbCloneFiles = new QCheckBox(tr("Write edits to a copy of original files"), files);
    m_cbCloneFiles->setObjectName(QStringLiteral("cbCloneFiles"));
    m_cbCloneFiles->setToolTip(tr("When this option is enabled the original files will not be modified. All edits "
                                  "will be written to a copy of the files."));
    row->addWidget(all);
    row->addWidget(none);
    row->addWidget(refresh);
    row->addWidget(m_cbCloneFiles);
    row->addStretch();
    filesLayout->addLayout(row);
    layout->addWidget(files, 1);

    auto *bottom = new QHBoxLayout;
    m_lbStatus = new QLabel(this);
    m_lbStatus->setObjectName(QStringLiteral("lbStatus"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_export = buttons->button(QDialogButtonBox::Ok);
    m_export->setText(tr("Export"));
    bottom->addWidget(m_lbStatus, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportEdits::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportEdits::reject);
    connect(browse, &QPushButton::clicked, this, &DiaExportEdits::OnBrowse);
    connect(refresh, &QPushButton::clicked, this, &DiaExportEdits::OnRefresh);
    connect(m_cbIncludeSubFolders, &QCheckBox::clicked, this, &DiaExportEdits::OnRefresh);
    connect(all, &QPushButton::clicked, this, &DiaExportEdits::OnSelectAll);
    connect(none, &QPushButton::clicked, this, &DiaExportEdits::OnSelectNone);
}

void DiaExportEdits::scan()
{
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgressSimple(tr("Scanning Folder"), true);
    if (progress)
        progress->setProgress(0);
    std::vector<FileRecord> records;
    const QString root = m_edtFolder->text();
    FileLocator finder(root, m_cbIncludeSubFolders->isChecked());
    finder.addFolder(root);
    // The entries are read before any event is processed: the session's end may close the
    // project meanwhile, which frees them.
    const Tvl::Sp::Index &index = m_project.getIndex();
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it) {
        if (!it->second.enabled)
            continue;
        FileRecord record;
        record.id = it->first;
        record.type = it->second.fileType;
        record.fileName = QString::fromStdWString(it->second.name);
        record.pointFilePath = index.getFilePath(it);
        record.supported = takesEdits(record.type);
        records.push_back(record);
    }
    const int n = int(records.size());
    int c = 0;
    bool cancelled = false;
    QStringList unreachable;
    for (FileRecord &record : records) {
        // Closed meanwhile: there is nothing left to pair.
        if (projectClosed())
            break;
        // Own result files keep their name; every other type drops its last extension.
        const QString wanted = record.type == 1 ? record.fileName : Tvl::Util::withoutExtension(record.fileName);
        if (progress && n > 0)
            cancelled = progress->setProgress(int(double(c) * 100.0 / n)) || cancelled;
        QString found;
        if (!cancelled)
            found = finder.find(wanted, progress);
        if (!found.isEmpty())
            finder.addFolderOfFile(found);
        else if (!cancelled)
            unreachable << finder.unreachable(wanted);
        record.exportFilePath = found.isEmpty() ? Tvl::Util::joinPath(root, wanted) : found;
        record.exportFileExists = QFileInfo::exists(record.exportFilePath);
        record.pointFileExists = QFileInfo::exists(record.pointFilePath);
        ++c;
    }
    if (projectClosed())
        records.clear();
    Tvl::AppUtil::endProgress();
    unreachable.removeDuplicates();
    unreachable.sort();
    m_unreachableText = Tvl::Util::unreadableNamesText(root, unreachable);
    // The rows stay those of the records shown until the table is filled again.
    m_records = std::move(records);
}

void DiaExportEdits::fillTable()
{
    m_table->clearContents();
    m_table->setRowCount(int(m_records.size()));
    for (int row = 0; row < int(m_records.size()); ++row) {
        const FileRecord &r = m_records[size_t(row)];
        auto *box = new QCheckBox(QString::number(r.id), m_table);
        box->setIcon(QIcon(r.isValid() ? QStringLiteral(":/images/dialog-apply.png") : QStringLiteral(":/images/dialog-close.png")));
        box->setChecked(r.pointFileExists && r.exportFileExists);
        connect(box, &QCheckBox::clicked, this, &DiaExportEdits::UpdateControls);
        m_table->setCellWidget(row, 0, box);
        const auto text = [this, row](int column, const QString &value) {
            auto *item = new QTableWidgetItem(value);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_table->setItem(row, column, item);
        };
        text(1, r.fileName);
        text(2, r.exportFilePath);
        text(3, r.remark());
    }
    UpdateControls();
}

bool DiaExportEdits::projectClosed() const
{
    return m_projectWasOpen
        && (!m_project.isOpen() || m_project.getIndex().indexFilePath() != m_indexPath);
}

QCheckBox *DiaExportEdits::rowBox(int row) const
{
    return qobject_cast<QCheckBox *>(m_table->cellWidget(row, 0));
}

void DiaExportEdits::OnStartup()
{
    // Due after a while: the user may have scanned already, or be scanning.
    if (m_scanning || m_scanned)
        return;
    scanAndFill();
}

void DiaExportEdits::OnRefresh()
{
    scanAndFill();
}

void DiaExportEdits::scanAndFill()
{
    // A scan processes events: one asked for meanwhile runs once this one has ended, with the
    // folder and the box as they are then.
    if (m_scanning) {
        m_scanAgain = true;
        return;
    }
    m_scanning = true;
    do {
        m_scanAgain = false;
        scan();
        fillTable();
    } while (m_scanAgain && !projectClosed());
    m_scanning = false;
    m_scanned = true;
    // The dialog ends with its project.
    if (projectClosed())
        reject();
    else if (!m_unreachableText.isEmpty())
        QMessageBox::warning(this, windowTitle(), m_unreachableText);
}

void DiaExportEdits::OnBrowse()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Select Folder that contains the files that need updating"), m_edtFolder->text());
    if (chosen.isEmpty())
        return;
    m_edtFolder->setText(chosen);
    OnRefresh();
}

void DiaExportEdits::OnSelectAll()
{
    for (int row = 0; row < m_table->rowCount(); ++row)
        rowBox(row)->setChecked(true);
    UpdateControls();
}

void DiaExportEdits::OnSelectNone()
{
    for (int row = 0; row < m_table->rowCount(); ++row)
        rowBox(row)->setChecked(false);
    UpdateControls();
}

void DiaExportEdits::UpdateControls()
{
    int selected = 0;
    int errors = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (!rowBox(row)->isChecked())
            continue;
        ++selected;
        if (!m_records[size_t(row)].isValid())
            ++errors;
    }
    m_lbStatus->setText(QStringLiteral("%1 Point Files, %2 Selected, %3 Errors.").arg(m_table->rowCount()).arg(selected).arg(errors));
    m_export->setEnabled(selected > 0);
}

std::vector<PointEditsExport::Entry> DiaExportEdits::selectedFiles() const
{
    std::vector<PointEditsExport::Entry> entries;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const FileRecord &r = m_records[size_t(row)];
        if (rowBox(row)->isChecked() && r.isValid())
            entries.push_back({ r.id, r.type, r.exportFilePath });
    }
    return entries;
}

bool DiaExportEdits::writeToCopy() const
{
    return m_cbCloneFiles->isChecked();
}

std::map<int32_t, std::wstring> DiaExportEdits::disabledSystems() const
{
    std::map<int32_t, std::wstring> off;
    const std::set<int> unchecked = m_cmbSystems->uncheckedItemIdSet();
    int position = 0;
    for (const auto &[id, info] : m_systems.systems()) {
        if (unchecked.count(position))
            off.emplace(id, info.name);
        ++position;
    }
    return off;
}

QString DiaExportEdits::folder() const
{
    return m_edtFolder->text();
}

QString DiaExportEdits::inputProblem() const
{
    int errors = 0;
    bool gsf = false;
    bool las = false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (!rowBox(row)->isChecked())
            continue;
        const FileRecord &r = m_records[size_t(row)];
        errors += r.isValid() ? 0 : 1;
        gsf = gsf || r.type == 4;
        las = las || r.type == 6 || r.type == 7;
    }
    if (liesInside(m_edtFolder->text(), m_project.getProjectFolder()))
        return QStringLiteral("The folder %1 lies inside the project: its files are the project's "
                              "own copies, not the original files. Please select the folder of "
                              "the original files.")
            .arg(QDir::toNativeSeparators(m_edtFolder->text()));
    if (errors > 0)
        return QStringLiteral("Not all file combinations are valid, e.g. files are missing. Please unselect the invalid files.");
    if (gsf && m_project.getIndex().getProjectCrs().kind == 0)
        return QStringLiteral("Project CRS is not defined, this is required for GSF to convert to lat-lon.\n[See Project Properties]");
    if (las && !m_cbCloneFiles->isChecked())
        return QStringLiteral("One or more selected file formats can only export to a copy of the original file, please "
                              "enable the option 'Write edits to a copy of original files' first.");
    if (m_cmbSystems->count() > 0 && m_cmbSystems->checkedItemIdSet().empty())
        return QStringLiteral("Please select at least one system to export the edits for.");
    return QString();
}

void DiaExportEdits::writeSettings() const
{
    QSettings settings;
    settings.setValue(Group + QStringLiteral("geometry"), saveGeometry());
    settings.setValue(Group + QStringLiteral("CloneFiles"), m_cbCloneFiles->isChecked());
    settings.setValue(Group + QStringLiteral("IncludeSubFolders"), m_cbIncludeSubFolders->isChecked());
}

void DiaExportEdits::accept()
{
    // The scan under way fills the rows again: what was chosen on those shown would not be
    // what the export takes.
    if (m_scanning)
        return;
    // Closed while the dialog waited: its rows name files of a project that is gone.
    if (projectClosed()) {
        reject();
        return;
    }
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        const bool ofTheFiles = problem.startsWith(QStringLiteral("Not all"))
            || problem.startsWith(QStringLiteral("The folder "));
        QMessageBox::critical(this, ofTheFiles ? tr("Export Edits")
                : problem.startsWith(QStringLiteral("Please select")) ? tr("Export Points")
                                                                       : QStringLiteral("Sweldra"),
            problem);
        return;
    }
    writeSettings();
    QSettings settings;
    const std::map<int32_t, std::wstring> off = disabledSystems();
    settings.setValue(QStringLiteral("pointexport_options/disabledSystemCount"), int(off.size()));
    int n = 0;
    for (const auto &[id, name] : off) {
        ++n;
        settings.setValue(QStringLiteral("pointexport_options/disabledSystemID%1").arg(n), id);
        settings.setValue(QStringLiteral("pointexport_options/disabledSystemName%1").arg(n), QString::fromStdWString(name));
    }
    QDialog::accept();
}

void DiaExportEdits::reject()
{
    writeSettings();
    QDialog::reject();
}
