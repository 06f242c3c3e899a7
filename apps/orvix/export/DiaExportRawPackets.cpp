/*
 * Collects the input files, devices, format and output path for an export of raw files; it runs no
 * export itself. The form is filled through setExportSettings and read through exportSettings,
 * with m_stored carrying the fields that have no control here. User actions change the lists or
 * the path and then call updateControls, which enables the buttons and reloads the devices when
 * the first input file changes. Format dialogs receive a copy of the settings, and their result
 * goes back through setExportSettings. Accepting asks about existing output files and stores the
 * settings, which the next constructor reads.
 */
#include "export/DiaExportRawPackets.h"

#include "export/DiaExportASCIISettings.h"
#include "export/DiaExportRecordDumpSettings.h"
#include "export/DiaExportS7kSettings.h"
#include "export/DiaExportXTFSettings.h"
#include "export/ExportFormats.h"
#include "export/ExportJob.h"
#include "export/IExportFileDialogs.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "planning/widgets/DialogGeometry.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace GenericExport {

namespace {

// Names the group for both the window geometry and the stored export settings.
const QString settingsGroup = QStringLiteral("DiaExportRawPackets");

struct FormatEntry
{
    const char *text;
    int id;
};

// The id travels as item data of the combo box, so lookups do not depend on the order of this
// table. The order still decides the default: the first entry is selected at start and when a
// stored format id is not found.
constexpr FormatEntry formatEntries[] = { { "Generic ASCII", ExportSettings::FormatGenericASCII },
    { "Teledyne Reson Seabat 7K(S7K)", ExportSettings::FormatS7K },
    { "Triton XTF", ExportSettings::FormatXTF },
    { "Teledyne Odom Echotrac DSO", ExportSettings::FormatOdomDSO },
    { "Raw Record Dump", ExportSettings::FormatBinaryDump } };

// For these formats the device group is hidden and exportSettings leaves the device selection
// empty.
bool choosesOwnData(int id)
{
    return id == ExportSettings::FormatGenericASCII || id == ExportSettings::FormatXTF;
}

QPushButton *button(QWidget *parent, const QString &object, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(object);
    b->setToolTip(tip);
    return b;
}

} // namespace

// The prompt, the file dialogs and the way a sub-dialog is run can each be supplied by the caller;
// a null argument selects the normal Qt behaviour.
DiaExportRawPackets::DiaExportRawPackets(const QString &startFolder, QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, std::shared_ptr<IExportFileDialogs> fileDialogs,
    DialogRunner runDialog)
    : QDialog(parent)
    , m_startFolder(startFolder)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
    , m_fileDialogs(fileDialogs != nullptr ? std::move(fileDialogs)
                                           : std::make_shared<QtExportFileDialogs>(this))
    , m_runDialog(runDialog != nullptr ? std::move(runDialog) : [](QDialog &d) { return d.exec(); })
{
    buildForm();
    // Formats are added before the signals are connected, so filling the box does not run
    // formatChanged, and before the stored settings are applied, which look up their format among
    // these items.
    for (const FormatEntry &entry : formatEntries)
        m_format->addItem(QString::fromLatin1(entry.text), entry.id);
    m_format->setCurrentIndex(0);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaExportRawPackets::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaExportRawPackets::reject);
    connect(m_browse, &QToolButton::clicked, this, &DiaExportRawPackets::chooseOutput);
    connect(m_addFolder, &QPushButton::clicked, this, &DiaExportRawPackets::addFolder);
    connect(m_addFile, &QPushButton::clicked, this, &DiaExportRawPackets::addFiles);
    connect(m_removeFile, &QPushButton::clicked, this, &DiaExportRawPackets::removeFiles);
    connect(m_removeAll, &QPushButton::clicked, this, &DiaExportRawPackets::removeAll);
    connect(m_settingsButton, &QPushButton::clicked, this, &DiaExportRawPackets::openFormatSettings);
    connect(m_format, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DiaExportRawPackets::formatChanged);
    // clicked fires on user action only. Checking a radio button from code, as setExportSettings
    // does, does not run the rules, so that method calls updateControls itself.
    connect(m_perFile, &QRadioButton::clicked, this, &DiaExportRawPackets::updateControls);
    connect(m_singleFile, &QRadioButton::clicked, this, &DiaExportRawPackets::updateControls);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &DiaExportRawPackets::updateControls);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));

    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    ExportSettings stored;
    stored.readSettings(settings);
    setExportSettings(stored);
    updateControls();
}

DiaExportRawPackets::~DiaExportRawPackets() = default;

// Creates the widgets and layouts only. It has to run first in the constructor, because the signal
// connections and the stored settings use the pointers set here.
void DiaExportRawPackets::buildForm()
{
    setWindowTitle(QStringLiteral("Export Tvl Raw/Result Data"));
    setAccessibleDescription(QStringLiteral("Export Tvl Raw Packets"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Export data from Tvl Raw/Result Data to output file(s). "
                                            "Various formats can be selected."),
        this);
    label->setObjectName("label");
    label->setWordWrap(true);
    layout->addWidget(label);

    auto *input = new QGroupBox(QStringLiteral("Input - Tvl Raw Files"), this);
    input->setObjectName("gbInput");
    auto *inputLayout = new QHBoxLayout(input);
    m_files = new QListWidget(input);
    m_files->setObjectName("listFiles");
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    inputLayout->addWidget(m_files, 1);
    auto *fileButtons = new QVBoxLayout;
    m_addFolder = button(input, "butAddFolder", "Add Folder...",
        "Select a Folder all point files in folder will be selected");
    m_addFile = button(input, "butAddFile", "Add Files(s)...", "Select one or more point files");
    m_removeFile = button(input, "butRemoveFile", "Remove File(s)", "Remove file(s) from selection");
    m_removeAll = button(input, "butRemoveAll", "Remove All", "Remove all files from selection");
    for (QPushButton *b : { m_addFolder, m_addFile, m_removeFile, m_removeAll })
        fileButtons->addWidget(b);
    fileButtons->addStretch();
    inputLayout->addLayout(fileButtons);
    layout->addWidget(input);

    m_deviceGroup = new QGroupBox(QStringLiteral("Input - Data Selection"), this);
    m_deviceGroup->setObjectName("gbDeviceSelection");
    auto *deviceLayout = new QFormLayout(m_deviceGroup);
    m_devices = new Tvl::Widgets::QCheckComboBox(m_deviceGroup);
    m_devices->setObjectName("cmbDevices");
    deviceLayout->addRow(QStringLiteral("Devices:"), m_devices);
    layout->addWidget(m_deviceGroup);

    auto *output = new QGroupBox(QStringLiteral("Output"), this);
    output->setObjectName("gbOutput");
    auto *grid = new QGridLayout(output);
    m_format = new QComboBox(output);
    m_format->setObjectName("cmbOutputFormat");
    grid->addWidget(new QLabel(QStringLiteral("Format:"), output), 0, 0);
    grid->addWidget(m_format, 0, 1, 1, 2);
    m_settingsLabel = new QLabel(QStringLiteral("Format has settings:"), output);
    m_settingsLabel->setObjectName("lbAdvancedSettings");
    m_settingsButton = new QPushButton(QStringLiteral("Settings..."), output);
    m_settingsButton->setObjectName("btnAdvancedSettings");
    grid->addWidget(m_settingsLabel, 1, 0);
    grid->addWidget(m_settingsButton, 1, 1);
    m_perFile = new QRadioButton(QStringLiteral("Export to individual files"), output);
    m_perFile->setObjectName("rbExportFiles");
    // Both radio buttons share one parent, so Qt keeps them exclusive: checking one clears the
    // other.
    m_perFile->setChecked(true);
    m_singleFile = new QRadioButton(QStringLiteral("Export to a single file"), output);
    m_singleFile->setObjectName("rbExportSingleFile");
    grid->addWidget(m_perFile, 2, 0, 1, 3);
    grid->addWidget(m_singleFile, 3, 0, 1, 3);
    m_pathLabel = new QLabel(QStringLiteral("Folder:"), output);
    m_pathLabel->setObjectName("lbPath");
    m_path = new QLineEdit(output);
    m_path->setObjectName("edtOutputPath");
    // The path cannot be typed. It changes through the browse button, a change of format or newly
    // applied settings.
    m_path->setReadOnly(true);
    m_browse = new QToolButton(output);
    m_browse->setObjectName("btnBrowse");
    m_browse->setText(QStringLiteral("..."));
    grid->addWidget(m_pathLabel, 4, 0);
    grid->addWidget(m_path, 4, 1);
    grid->addWidget(m_browse, 4, 2);
    layout->addWidget(output);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("buttonBox");
    layout->addWidget(m_buttons);
}

int DiaExportRawPackets::currentFormat() const
{
    return m_format->currentData().toInt();
}

// A single output file need not exist yet, but its folder must, and the path may not itself be a
// folder. Individual files need an existing folder. So "/data/out.xtf" can be valid for a single
// file when /data exists, yet after a switch to individual files it disables Export until a folder
// is chosen.
bool DiaExportRawPackets::outputIsValid() const
{
    const QString path = m_path->text();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (m_singleFile->isChecked())
        return info.absoluteDir().exists() && !info.isDir();
    return info.isDir();
}

// Derives the state of the controls from the current lists, format and path. It is cheap to call
// after every change, since the survey configuration is read only when the first input file
// differs from the remembered one.
void DiaExportRawPackets::updateControls()
{
    m_removeFile->setEnabled(!m_files->selectedItems().isEmpty());
    m_removeAll->setEnabled(m_files->count() > 0);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_files->count() > 0 && outputIsValid());
    m_pathLabel->setText(m_singleFile->isChecked() ? QStringLiteral("File:") : QStringLiteral("Folder:"));
    const int id = currentFormat();
    const bool hasSettings = id != ExportSettings::FormatOdomDSO;
    m_settingsLabel->setEnabled(hasSettings);
    m_settingsButton->setEnabled(hasSettings);
    m_deviceGroup->setVisible(!choosesOwnData(id));

    // The list is sorted by path, so a file added later can become the first. Adding b after a
    // leaves the devices alone, while adding a before b reloads them.
    const QString first = m_files->count() > 0 ? m_files->item(0)->text().toLower() : QString();
    if (first != m_firstInput) {
        m_firstInput = first;
        // The path with its original case is kept for opening the file; the lower-cased form
        // serves only for the comparison.
        m_firstInputPath = m_files->count() > 0 ? inputPath(0) : QString();
        refreshDevices();
    }
}

// Rebuilds the device list from the first input file. The ids to tick come from keep when given,
// as for stored settings, and otherwise from the boxes ticked at the moment.
void DiaExportRawPackets::refreshDevices(const std::set<int> *keep)
{
    // Copied before clear, which would otherwise take the current ticks with it.
    const std::set<int> kept = keep != nullptr ? *keep : m_devices->checkedItemIdSet();
    m_devices->clear();
    m_devices->setNoneSelectedText(QStringLiteral("No Devices Selected"));
    m_devices->setAllSelectedText(QStringLiteral("<All Devices>"));
    m_devices->insertSelectAllItems(QStringLiteral("<Select All>"), QStringLiteral("<Select None>"));
    bool added = false;
    if (!m_firstInput.isEmpty()) {
        const auto configuration
            = Tvl::Decode::surveyConfigurationFromRawFile(m_firstInputPath, true, false);
        // Without a readable configuration no device is added and the box ends up disabled.
        if (configuration != nullptr) {
            std::set<int> present;
            for (const auto &entry : configuration->devices.getDevices()) {
                const QString name = entry.second.getName()
                    + (entry.second.isEnabled() ? QString() : QStringLiteral("[Not Active]"));
                m_devices->addItemWithLabel(name, name, entry.first);
                present.insert(entry.first);
                added = true;
            }
            // An empty selection counts as no choice made, so all devices are ticked: with devices
            // 3 and 7 and nothing kept, both are checked. A selection of {7} is passed on as it
            // is.
            m_devices->setCheckedItemIdSet(kept.empty() ? present : kept);
        }
    }
    m_devices->setEnabled(added);
}

// Merges the paths into the list, sorted and without duplicates. Paths that are not existing files
// are skipped silently, and the rebuilt list has no selection.
void DiaExportRawPackets::addInputFiles(const QStringList &paths)
{
    // Entries show the lower-cased path; the path as found stays with the entry, since
    // lower-casing it would lose the file on a case-sensitive file system.
    std::map<QString, QString> entries;
    // Present entries go in first, and emplace does not replace a key. If C:\Data\A.tvlraw is
    // listed and c:\data\a.tvlraw is added, one entry remains and it keeps the first path.
    for (int i = 0; i < m_files->count(); ++i)
        entries.emplace(m_files->item(i)->text().toLower(), inputPath(i));
    for (const QString &path : paths)
        if (QFileInfo(path).isFile())
            entries.emplace(QDir::toNativeSeparators(path).toLower(), QDir::toNativeSeparators(path));
    m_files->clear();
    for (const auto &entry : entries) {
        auto *item = new QListWidgetItem(entry.first, m_files);
        item->setData(Qt::UserRole, entry.second);
    }
    m_files->scrollToBottom();
}

// The row must exist, since the item is used without a null check. An entry with no stored path
// falls back to its displayed text.
QString DiaExportRawPackets::inputPath(int row) const
{
    const QListWidgetItem *item = m_files->item(row);
    const QString path = item->data(Qt::UserRole).toString();
    return path.isEmpty() ? item->text() : path;
}

void DiaExportRawPackets::addFolder()
{
    const QString folder
        = m_fileDialogs->chooseFolder(QStringLiteral("Select Folder with TvlRaw files"), m_startFolder);
    if (!folder.isEmpty()) {
        m_startFolder = folder;
        const Tvl::Util::FolderFiles listed
            = Tvl::Util::listFolderFiles(folder, { QStringLiteral("*.tvlraw") }, true);
        // Unreadable names only cause a warning; the files that were found are still added.
        if (!listed.unreadable.isEmpty())
            m_prompt->inform(QMessageBox::Warning, QString(),
                Tvl::Util::unreadableNamesText(folder, listed.unreadable));
        QStringList paths = listed.files;
        // In the order of names a folder's listing gives, case ignored.
        paths.sort(Qt::CaseInsensitive);
        addInputFiles(paths);
    }
    updateControls();
}

void DiaExportRawPackets::addFiles()
{
    const QStringList chosen = m_fileDialogs->openFiles(QStringLiteral("Select File(s)"),
        m_startFolder, Tvl::Decode::fileTypeFilter(Tvl::Decode::FileType::TvlRaw, true));
    if (chosen.isEmpty())
        return;
    // The next file or folder dialog opens where the user last picked files.
    m_startFolder = QFileInfo(chosen.first()).absolutePath();
    addInputFiles(chosen);
    updateControls();
}

void DiaExportRawPackets::removeFiles()
{
    // Each entry taken out would be a selection change of its own, each running the rules and
    // perhaps reading the next first file's configuration: the list is rebuilt quietly instead.
    {
        // The blocker lasts until the end of the inner block, so updateControls below runs once,
        // on the finished list.
        const QSignalBlocker blocker(m_files);
        const QList<QListWidgetItem *> selected = m_files->selectedItems();
        const QSet<QListWidgetItem *> removed(selected.begin(), selected.end());
        // The current entry stays current, or gives way to the nearest one before it that stays
        // (else the first left), as a removal one entry at a time leaves it.
        const int currentRow = m_files->currentRow();
        QListWidgetItem *current = nullptr;
        // With rows a, b, c, d, current c, and b and c removed, the search passes c and b and
        // settles on a. Without a current row it starts at -1 and finds nothing.
        for (int row = currentRow; row >= 0 && current == nullptr; --row)
            if (!removed.contains(m_files->item(row)))
                current = m_files->item(row);
        std::vector<QListWidgetItem *> kept;
        // takeItem hands over ownership, so a removed item must be deleted here and a kept one put
        // back. Taking from the end collects the kept items in reverse, which the loop below
        // undoes by walking backwards.
        while (m_files->count() > 0) {
            QListWidgetItem *item = m_files->takeItem(m_files->count() - 1);
            if (removed.contains(item))
                delete item;
            else
                kept.push_back(item);
        }
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            m_files->addItem(*it);
        // Because kept is in reverse order, its last element is the first remaining row.
        if (current == nullptr && currentRow >= 0 && !kept.empty())
            current = kept.back();
        // NoUpdate makes the item current without selecting it, so Remove File(s) does not become
        // enabled by this step.
        if (current != nullptr)
            m_files->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    }
    updateControls();
}

void DiaExportRawPackets::removeAll()
{
    const auto answer = m_prompt->ask(QMessageBox::Warning, QString(),
        QStringLiteral("Remove all the selected file entries? (Note that the files are not removed from disk)"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        m_files->clear();
    updateControls();
}

// Only a single output file takes the extension of the new format; a folder path stays as it is.
void DiaExportRawPackets::formatChanged()
{
    if (m_singleFile->isChecked() && !m_path->text().isEmpty())
        m_path->setText(Tvl::Util::withExtension(
            m_path->text(), exportFormatExtension(currentFormat()), false));
    updateControls();
}

void DiaExportRawPackets::chooseOutput()
{
    const int id = currentFormat();
    QString chosen;
    if (!m_singleFile->isChecked()) {
        const QString start = m_path->text().isEmpty() ? m_startFolder : m_path->text();
        chosen = m_fileDialogs->chooseFolder(QStringLiteral("Select Output Folder"), start);
    } else {
        const QString start = !m_path->text().isEmpty()
            ? m_path->text()
            : m_startFolder + "/exportedPackets." + exportFormatExtension(id);
        // The filter goes in as that of the current format and is read back after the dialog,
        // because the user can pick another format through the file type list.
        QString filter = exportFormatFilter(id);
        chosen = m_fileDialogs->saveFile(
            QStringLiteral("Select Output File"), start, exportFileFilters(), filter);
        const int picked = exportFormatOfFilter(filter);
        if (!chosen.isEmpty() && picked != 0) {
            // Without the blocker, formatChanged would change the extension of the old path and
            // run the rules before the chosen path is set. A cancelled dialog leaves both format
            // and path untouched.
            const QSignalBlocker blocker(m_format);
            m_format->setCurrentIndex(m_format->findData(picked));
        }
    }
    if (chosen.isEmpty())
        return;
    m_path->setText(chosen);
    updateControls();
}

// The result is passed as a function so that it is read only after the dialog was accepted.
// Applying it refills the whole form, which works because the dialog was given the form's current
// settings to start from.
void DiaExportRawPackets::applyFormatSettings(
    QDialog &dialog, const std::function<ExportSettings()> &result)
{
    if (m_runDialog(dialog) == QDialog::Accepted)
        setExportSettings(result());
}

// Each format dialog is built from the form's present state, not from what was last stored.
// Formats without a branch here open nothing.
void DiaExportRawPackets::openFormatSettings()
{
    const int id = currentFormat();
    const ExportSettings settings = exportSettings();
    const QString first = settings.InputFiles.isEmpty() ? QString() : settings.InputFiles.first();
    if (first.isEmpty() || !QFileInfo::exists(first)) {
        m_prompt->inform(QMessageBox::Warning, QString(),
            QStringLiteral("Select an existing input file first, this is required to determine the "
                           "exportable items."));
        return;
    }
    if (id == ExportSettings::FormatGenericASCII) {
        DiaExportASCIISettings dialog(settings, this, m_prompt);
        applyFormatSettings(dialog, [&dialog] { return dialog.exportSettings(); });
    } else if (id == ExportSettings::FormatBinaryDump) {
        DiaExportRecordDumpSettings dialog(settings, this);
        applyFormatSettings(dialog, [&dialog] { return dialog.exportSettings(); });
    } else if (id == ExportSettings::FormatS7K || id == ExportSettings::FormatXTF) {
        // These two formats need the survey configuration of the first file; when it cannot be
        // read, no dialog opens.
        const auto configuration = Tvl::Decode::surveyConfigurationFromRawFile(first, true, false);
        if (configuration == nullptr)
            return;
        if (id == ExportSettings::FormatS7K) {
            DiaExportS7kSettings dialog(settings, *configuration, this);
            applyFormatSettings(dialog, [&dialog] { return dialog.exportSettings(); });
        } else {
            DiaExportXTFSettings dialog(settings, *configuration, this, m_prompt);
            applyFormatSettings(dialog, [&dialog] { return dialog.exportSettings(); });
        }
    }
}

ExportSettings DiaExportRawPackets::exportSettings() const
{
    // Starting from m_stored keeps values that only the format dialogs edit, such as
    // AdvancedSettings. Fields with a control in this form are overwritten below.
    ExportSettings settings = m_stored;
    settings.InputFiles.clear();
    for (int i = 0; i < m_files->count(); ++i)
        settings.InputFiles << inputPath(i);
    settings.ExportToSingleFile = m_singleFile->isChecked();
    settings.ExportPath = m_path->text();
    settings.IncludeRunInOut = false;
    settings.ExportFormatID = currentFormat();
    settings.SelectedDevices.clear();
    if (!choosesOwnData(settings.ExportFormatID))
        settings.SelectedDevices = m_devices->checkedItemIdSet();
    return settings;
}

// Fills the form from the settings and remembers them as the base for exportSettings. Files that
// no longer exist drop out of the list.
void DiaExportRawPackets::setExportSettings(const ExportSettings &settings)
{
    m_stored = settings;
    m_firstInput.clear();
    m_firstInputPath.clear();
    m_files->clear();
    addInputFiles(settings.InputFiles);
    (settings.ExportToSingleFile ? m_singleFile : m_perFile)->setChecked(true);
    m_path->setText(settings.ExportPath);
    {
        // The path was set just above and must stay as stored; an unblocked format change would
        // rewrite its extension.
        const QSignalBlocker blocker(m_format);
        const int index = m_format->findData(settings.ExportFormatID);
        m_format->setCurrentIndex(index >= 0 ? index : 0);
    }
    if (!settings.InputFiles.isEmpty()) {
        // Brought to the same form as the list text, so updateControls sees no change when this
        // file is also first in the sorted list, and does not read its configuration a second
        // time.
        m_firstInput = QDir::toNativeSeparators(settings.InputFiles.first()).toLower();
        m_firstInputPath = settings.InputFiles.first();
        refreshDevices(&settings.SelectedDevices);
    }
    updateControls();
}

void DiaExportRawPackets::saveGeometry() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

void DiaExportRawPackets::accept()
{
    // One snapshot serves both the check for existing files and the stored settings, so the two
    // agree.
    const ExportSettings settings = exportSettings();
    const QStringList existing = ExportJob(settings).existingOutputFiles();
    if (!existing.isEmpty()) {
        QString text = existing.size() == 1
            ? QStringLiteral("The export File '%1' already exists on disk.").arg(existing.first())
            : QStringLiteral("Found %1 export files that already exist on disk. For example '%2'.")
                  .arg(existing.size())
                  .arg(existing.first());
        text += QStringLiteral("\nOverwite and continue?");
        // Any answer but Yes keeps the dialog open, with nothing saved.
        if (m_prompt->ask(QMessageBox::Question, QStringLiteral("Export Raw Packets"), text,
                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    saveGeometry();
    QSettings store;
    store.beginGroup(settingsGroup);
    settings.writeSettings(store);
    QDialog::accept();
}

// Only the geometry is kept on cancel; the edited export settings are not written, so the next
// dialog starts from those last accepted.
void DiaExportRawPackets::reject()
{
    saveGeometry();
    QDialog::reject();
}

} // namespace GenericExport
