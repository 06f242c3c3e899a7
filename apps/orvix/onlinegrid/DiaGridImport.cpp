/*
 * Collects what a point import into the grid needs: a layer, an optional area, an update mode and
 * a list of files. The layer decides which modes are offered, so a change of layer rebuilds the
 * mode list, and changes of the file list go through updateCount, which refreshes the tab title
 * and the buttons. accept runs validationError and, on a failure, opens the tab where the cause
 * lies. The opener then reads the answers from files, area and the mode getters; the import itself
 * is not run here. Settings are stored on OK and on Cancel.
 */
#include "onlinegrid/DiaGridImport.h"

#include "decode/files/FileTypes.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "grid/widgets/ImageIcons.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "onlinegrid/DiaClearGridLayers.h"
#include "onlinegrid/GridAreaPicker.h"
#include "onlinegrid/GridHandling.h"
#include "onlinegrid/GridLayerChoice.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const SettingsGroup = "DiaGridImport";
constexpr int ImportIconId = 60;
constexpr int ExtendedCellKind = 4;

// One update mode: the number kept as item data in the combo box, the text of the entry and the
// explanation shown below the box.
struct ModeText
{
    int mode;
    const char *text;
    const char *description;
};

// The numbers are stored in the settings and tested by isDredgingMode, overwrites, newerOnly and
// includesEmptyCells, so they cannot be changed here alone. The order is that of the combo box,
// and mode 3 has to stay the first dredging entry because rebuildModes puts the separator in front
// of it.
const ModeText modeTexts[] = {
    { 0, "Bathymetry - Merge Cells",
        "Normal Point Import. Imported points are added to existing grid cells where a normal "
        "merge will be done. New cells will be added when needed." },
    { 1, "Bathymetry - Overwrite Cells",
        "Normal Point Import. Imported points will replace existing grid cell values. New cells "
        "will be added when needed." },
    { 2, "Bathymetry - Overwrite Cells (Newer Only)",
        "Normal Point Import. Imported points will replace existing grid cell values when they "
        "have a newer time. New cells will be added when cell is empty." },
    { 3, "Dredging - Overwrite Cells",
        "Dredging Replay. Only existing cells are updated, cells are overwritten. Note that "
        "tvlraw file(s) need to be present too." },
    { 4, "Dredging - Overwrite Cells+Empty",
        "Dredging Replay. Existing or empty cells are updated, cells are overwritten. Note that "
        "tvlraw file(s) need to be present too." },
    { 5, "Dredging - Fill When Deeper",
        "Dredging Replay. Only existing cells are updated, cells are updated when head points "
        "are deeper. Note that tvlraw file(s) need to be present too." },
    { 6, "Dredging - Fill When Deeper+Empty",
        "Dredging Replay. Existing or empty cells are updated, cells are updated when head "
        "points are deeper. Note that tvlraw file(s) need to be present too." },
};

void setSpacing(QLayout *layout)
{
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
}

// The parent owns the button; the caller still has to place it in a layout.
QPushButton *button(const char *name, const char *text, const char *tip, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

// The point (result) file types the import reads: every one but text and QPD.
QStringList pointFilePatterns()
{
    QStringList patterns;
    for (int type = 1; type <= Tvl::Decode::FileType::Last; ++type) {
        if (Tvl::Decode::isResultFileType(type) && !Tvl::Decode::isTextOrQpdType(type)) {
            // A type's filter can hold several patterns in one string with blanks between them.
            // They are split so that each becomes an entry of its own for the folder search.
            patterns << Tvl::Decode::fileTypeFilter(type, false).split(QLatin1Char(' '));
        }
    }
    return patterns;
}

} // namespace

// Supplies the shared grid and geo-locator instances to the constructor below.
DiaGridImport::DiaGridImport(
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : DiaGridImport(
        GridHandling::instance(), GeoLocatorHandling::instance(), chartName, chartArea, parent)
{ }

DiaGridImport::DiaGridImport(GridHandling &grid, GeoLocatorHandling &geoLocators,
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaGridImport"));
    setWindowTitle(QStringLiteral("Grid Import Points"));
    setWindowIcon(Tvl::Grid::layerKindIcon(ImportIconId));
    resize(658, 702);
    setSizeGripEnabled(true);
    // The default way to ask: a Yes/No message box, where closing it without Yes counts as No.
    // setQuestion can replace it, which lets removeAllFiles run without a box.
    m_question = [this](const QString &text) {
        return QMessageBox::warning(this, QStringLiteral("Add Files Wizard"), text,
                   QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    auto *layout = new QVBoxLayout(this);
    setSpacing(layout);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs, 1);

    // The page gets no parent here because addTab passes it to the tab widget, which owns it from
    // then on.
    auto *settingsTab = new QWidget();
    settingsTab->setObjectName(QStringLiteral("tabSettings"));
    auto *settingsLayout = new QVBoxLayout(settingsTab);
    setSpacing(settingsLayout);
    m_layer = addGridLayerChoice(*settingsLayout, settingsTab);

    m_areas = new GridAreaPicker(
        QStringLiteral("Not Used (all data imported)"), chartName, chartArea, true, settingsTab);
    // The picker's button gets a name of its own in this dialog, so a search by object name has to
    // use rbEntireArea.
    m_areas->wholeButton()->setObjectName(QStringLiteral("rbEntireArea"));
    settingsLayout->addWidget(m_areas);

    auto *modeGroup = new QGroupBox(QStringLiteral("Update Mode"), settingsTab);
    modeGroup->setObjectName(QStringLiteral("gbUpdateMode"));
    auto *modeRows = new QGridLayout(modeGroup);
    setSpacing(modeRows);
    auto *modeLabel = new QLabel(QStringLiteral("Mode:"), modeGroup);
    modeLabel->setObjectName(QStringLiteral("lbMode"));
    m_mode = new QComboBox(modeGroup);
    m_mode->setObjectName(QStringLiteral("cmbUpdateMode"));
    m_modeText = new QLabel(QStringLiteral("<Info>"), modeGroup);
    m_modeText->setObjectName(QStringLiteral("lbUpdateMode"));
    m_modeText->setWordWrap(true);
    // The change is made on a copy of the font and takes effect only through setFont.
    QFont italic = m_modeText->font();
    italic.setItalic(true);
    m_modeText->setFont(italic);
    modeRows->addWidget(modeLabel, 0, 0);
    modeRows->addWidget(m_mode, 0, 1);
    modeRows->addWidget(m_modeText, 1, 0, 1, 2);
    modeRows->setColumnStretch(1, 1);
    settingsLayout->addWidget(modeGroup);
    settingsLayout->addStretch();
    m_tabs->addTab(settingsTab, QStringLiteral("Settings"));

    auto *filesTab = new QWidget();
    filesTab->setObjectName(QStringLiteral("tabFiles"));
    auto *filesLayout = new QGridLayout(filesTab);
    setSpacing(filesLayout);
    m_list = new QListWidget(filesTab);
    m_list->setObjectName(QStringLiteral("listFiles"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *addFolder = button("butAddFolder", "Add Folder...",
        "Select a Folder all point files in folder will be selected", filesTab);
    auto *addFile
        = button("butAddFile", "Add Files(s)...", "Select one or more point files", filesTab);
    m_removeFile
        = button("butRemoveFile", "Remove File(s)", "Remove file(s) from selection", filesTab);
    m_removeAll = button("butRemoveAll", "Remove All", "Remove all files from selection", filesTab);
    auto *buttons = new QVBoxLayout();
    for (QPushButton *b : { addFolder, addFile, m_removeFile, m_removeAll }) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    filesLayout->addWidget(m_list, 0, 0);
    filesLayout->addLayout(buttons, 0, 1);
    // updateCount finds this tab by index 1 and rewrites the part from the bracket on;
    // validationError also refers to the tabs by 0 and 1. The order of the two addTab calls is
    // therefore fixed.
    m_tabs->addTab(filesTab, QStringLiteral("Point Files (0)"));
    m_tabs->setCurrentIndex(0);

    auto *note = new QLabel(QStringLiteral("Note that import is fastest when NOT online."), this);
    note->setObjectName(QStringLiteral("label"));
    layout->addWidget(note);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaGridImport::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaGridImport::reject);
    connect(m_areas, &GridAreaPicker::choiceChanged, this, &DiaGridImport::updateState);
    connect(addFolder, &QPushButton::clicked, this, &DiaGridImport::chooseFolder);
    connect(addFile, &QPushButton::clicked, this, &DiaGridImport::chooseFiles);
    connect(m_removeFile, &QPushButton::clicked, this, &DiaGridImport::removeSelectedFiles);
    connect(m_removeAll, &QPushButton::clicked, this, &DiaGridImport::removeAllFiles);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DiaGridImport::updateButtons);
    connect(
        m_mode, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaGridImport::updateState);

    // The layer box is filled before its signal is connected, so filling does not rebuild the
    // modes for each change. The direct call of rebuildModes below makes up for it.
    grid.fillLayerComboBox(*m_layer, 0);
    connect(m_layer, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        rebuildModes();
        updateState();
    });
    rebuildModes();
    m_areas->fill(geoLocators);
    // Only the shown text of the first entry changes; its item data stays as it was.
    if (!m_areas->hasOutlines()) {
        m_areas->geoLocatorBox()->setItemText(0, QStringLiteral("<None>"));
    }
    // This needs the filled layer, mode and geo-locator lists. It is also the reason for the two
    // calls after it, since setting a radio button or a path in code does not by itself refresh
    // the texts and buttons.
    readSettings();
    updateState();
    updateButtons();
}

DiaGridImport::~DiaGridImport() = default;

// The function must not be empty, because removeAllFiles calls it without a test.
void DiaGridImport::setQuestion(std::function<bool(const QString &)> question)
{
    m_question = std::move(question);
}

// Searches by mode number and not by position. A number without an entry gives two question marks.
QString DiaGridImport::modeDescription(int mode)
{
    for (const ModeText &entry : modeTexts) {
        if (entry.mode == mode) {
            return tr(entry.description);
        }
    }
    return QStringLiteral("??");
}

// Refills the mode box for the current layer and tries to keep the chosen mode. It emits no
// signal, so the caller has to run updateState afterwards to bring the explanation in line.
void DiaGridImport::rebuildModes()
{
    // An empty box, as on the first call, has no mode to keep; -1 matches no entry.
    const int remembered = m_mode->count() > 0 ? m_mode->currentData().toInt() : -1;
    // clear and addItem change the current index, and each change would otherwise run updateState
    // on a half-filled list.
    const QSignalBlocker blocker(m_mode);
    m_mode->clear();
    // The layer box keeps the kind of each layer in a second data role, next to the layer index
    // read by layerIndex.
    const bool keepsTime = m_layer->currentData(Qt::UserRole + 1).toInt() == ExtendedCellKind;
    for (const ModeText &entry : modeTexts) {
        // Comparing times needs a layer that keeps them, so the newer-only mode is left out for
        // other kinds.
        if (entry.mode == 2 && !keepsTime) {
            continue;
        }
        // The separator takes up a row. With mode 2 present, mode 3 sits in row 4; without it, in
        // row 3. This is why modes are identified by item data and never by row.
        if (entry.mode == 3) {
            m_mode->insertSeparator(m_mode->count());
        }
        m_mode->addItem(QString::fromLatin1(entry.text), entry.mode);
    }
    GridAreaOutlines::selectByData(*m_mode, remembered);
}

// Safe to repeat: it derives the explanation from the current mode and lets the picker refresh
// itself, and stores nothing.
void DiaGridImport::updateState()
{
    m_areas->updateState();
    m_modeText->setText(modeDescription(updateMode()));
}

// Runs on each change of the selection and, through updateCount, after files were added or
// removed.
void DiaGridImport::updateButtons()
{
    m_removeFile->setEnabled(!m_list->selectedItems().isEmpty());
    m_removeAll->setEnabled(m_list->count() > 0);
}

// Has to be called after every change of the file list, since adding or deleting entries does not
// update the title by itself.
void DiaGridImport::updateCount()
{
    QString text = m_tabs->tabText(1);
    const int bracket = text.indexOf(QLatin1Char('('));
    if (bracket >= 0) {
        // Cuts "Point Files (0)" at position 12, which leaves "Point Files " with its blank; with
        // three files the title becomes "Point Files (3)".
        text.truncate(bracket);
    }
    m_tabs->setTabText(1, text + QStringLiteral("(%1)").arg(m_list->count()));
    updateButtons();
    updateState();
}

// The entry texts are the only record of the chosen files. They hold native separators, as written
// by addFiles.
QStringList DiaGridImport::files() const
{
    QStringList paths;
    for (int i = 0; i < m_list->count(); ++i) {
        paths << m_list->item(i)->text();
    }
    return paths;
}

int DiaGridImport::layerIndex() const
{
    return m_layer->currentData().toInt();
}

Tvl::Math::PolyLine3D DiaGridImport::area() const
{
    return m_areas->area();
}

// Gives the state of the box whatever area is chosen, so it means something only together with an
// area.
bool DiaGridImport::isInverted() const
{
    return m_areas->invertBox()->isChecked();
}

// The other mode getters derive from this number. Mode 4, for example, is a dredging mode that
// overwrites and includes empty cells, while mode 5 is a dredging mode with neither property.
int DiaGridImport::updateMode() const
{
    return m_mode->currentData().toInt();
}

bool DiaGridImport::isDredgingMode() const
{
    const int mode = updateMode();
    return mode >= 3 && mode <= 6;
}

// Covers both families: modes 1 and 2 for bathymetry, 3 and 4 for dredging. Merging (0) and
// filling when deeper (5 and 6) are left out.
bool DiaGridImport::overwrites() const
{
    const int mode = updateMode();
    return mode >= 1 && mode <= 4;
}

bool DiaGridImport::newerOnly() const
{
    return updateMode() == 2;
}

bool DiaGridImport::includesEmptyCells() const
{
    return updateMode() == 4 || updateMode() == 6;
}

// Appends the paths that are not listed yet and scrolls to the last one added. Paths are compared
// as text after conversion to native separators, so the same file written in two ways can appear
// twice.
void DiaGridImport::addFiles(const QStringList &paths)
{
    const QStringList listed = files();
    QListWidgetItem *last = nullptr;
    for (const QString &path : paths) {
        const QString native = QDir::toNativeSeparators(path);
        // listed is a snapshot from before the loop. findItems looks at the list as it is now and
        // so also catches a path that occurs twice in paths.
        if (listed.contains(native) || !m_list->findItems(native, Qt::MatchExactly).isEmpty()) {
            continue;
        }
        // Constructing the item with the list as parent appends it and makes the list its owner.
        last = new QListWidgetItem(native, m_list);
    }
    if (last) {
        m_list->scrollToItem(last);
    }
    updateCount();
}

void DiaGridImport::removeSelectedFiles()
{
    // Deleting a QListWidgetItem takes it out of its list. selectedItems returns a separate list
    // of pointers, so the loop is not disturbed by the removal. The files on disk are not touched.
    qDeleteAll(m_list->selectedItems());
    updateCount();
}

void DiaGridImport::removeAllFiles()
{
    // After a No the list stays as it was, and the update that follows only writes the same count
    // again.
    if (m_question(QStringLiteral("Remove all the selected file entries? (Note that the files are "
                                  "not removed from disk)"))) {
        m_list->clear();
    }
    updateCount();
}

// Cancelling yields an empty list and leaves the remembered path and type unchanged.
void DiaGridImport::chooseFiles()
{
    QStringList filters = Tvl::Decode::fileDialogFilters(
        true, false, false, true, true, Tvl::Decode::fileTypeGroupResult);
    filters << QStringLiteral("LandXML Design Model (*.xml)");
    // Goes in as the filter to preselect and comes back as the one the user had chosen, from which
    // the type for the next call is derived.
    QString selected = Tvl::Decode::fileTypeFilter(m_lastType, true);
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Select File(s)"),
        m_lastPath, filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty()) {
        return;
    }
    // The whole path of the first file is kept, not just its folder; given such a path, the file
    // dialog opens in that folder with the file selected.
    m_lastPath = QFileInfo(chosen.front()).absoluteFilePath();
    m_lastType = Tvl::Decode::fileTypeFromFilter(selected);
    addFiles(chosen);
}

void DiaGridImport::chooseFolder()
{
    const QString folder
        = QFileDialog::getExistingDirectory(this, QStringLiteral("Select Folder with files"),
            m_lastPath, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty()) {
        return;
    }
    // Remembered before the search, so the next dialog starts here even if the folder holds no
    // usable file.
    m_lastPath = folder;
    const Tvl::Util::FolderFiles listed = Tvl::Util::listFolderFiles(folder, pointFilePatterns(), true);
    // A warning only: the files that could be listed are still added.
    if (!listed.unreadable.isEmpty()) {
        QMessageBox::warning(this, QString(), Tvl::Util::unreadableNamesText(folder, listed.unreadable));
    }
    QStringList found = listed.files;
    if (found.isEmpty()) {
        // If something was unreadable, the warning above has already been shown, and saying that
        // no files were found could be misleading.
        if (listed.unreadable.isEmpty()) {
            QMessageBox::information(this, QString(), QStringLiteral("No result files were found."));
        }
        return;
    }
    // In name order, as the folder's listing gave them.
    found.sort();
    addFiles(found);
}

// Tells whether the first listed file has a raw file beside it whose configuration contains a
// dredge tool. Entries further down are not looked at. An empty list, a raw file that is absent or
// cannot be opened, and an absent configuration all give false.
bool DiaGridImport::dredgingFilesPresent() const
{
    if (m_list->count() == 0) {
        return false;
    }
    const QFileInfo first(QDir::fromNativeSeparators(m_list->item(0)->text()));
    // completeBaseName drops only the last suffix, so line.01.tvlres leads to line.01.tvlraw in
    // the same folder.
    const QString raw = first.dir().filePath(first.completeBaseName() + QStringLiteral(".tvlraw"));
    if (!QFileInfo::exists(raw)) {
        return false;
    }
    Tvl::Decode::ReaderTvlRaw reader;
    if (!reader.open(raw)) {
        return false;
    }
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    // The pointer is tested first because it stays null if the reader delivers no configuration.
    return configuration && configuration->hasDredgeTool();
}

// Returns the text of the first broken rule and sets tab to the page where it can be put right. If
// all is well the text is empty and tab keeps the caller's value.
QString DiaGridImport::validationError(int &tab) const
{
    // An empty area is an error only if an area was asked for; with the whole survey chosen it is
    // the expected result.
    if (area().isEmpty() && !m_areas->wholeButton()->isChecked()) {
        tab = 0;
        return DiaClearGridLayers::noAreaText();
    }
    if (m_list->count() == 0) {
        tab = 1;
        return QStringLiteral("No files selected. Please select files that should be imported.");
    }
    // Comes last because it opens a file, and after the test for an empty list because
    // dredgingFilesPresent is false for that as well; the user would then get the wrong message.
    if (isDredgingMode() && !dredgingFilesPresent()) {
        tab = 0;
        return QStringLiteral("For Dredging import you need to have tvlraw/tvlres pairs that "
                              "include a Dredge Tool Vehicle. Please select dredging files or "
                              "select a Bathymetry Update Mode.");
    }
    return QString();
}

void DiaGridImport::accept()
{
    int tab = 0;
    const QString error = validationError(tab);
    if (!error.isEmpty()) {
        // The tab is switched before the box appears, so the place to correct is already visible
        // behind it.
        m_tabs->setCurrentIndex(tab);
        QMessageBox::critical(this, QString(), error);
        return;
    }
    if (!area().isEmpty()) {
        for (const QString &path : files()) {
            if (QFileInfo(path).suffix().toUpper() == QLatin1String("XML")) {
                m_tabs->setCurrentIndex(1);
                QMessageBox::information(this, QString(),
                    QStringLiteral("You have selected a Land XML design file, import inside area "
                                   "is currently not supported."));
                break;
            }
        }
    }
    saveSettings();
    QDialog::accept();
}

// Cancelling discards the import but still stores the choices, including the path last used.
void DiaGridImport::reject()
{
    saveSettings();
    QDialog::reject();
}

// The order matters: the layer is restored first because its change signal rebuilds the mode list,
// and the stored mode can only be found once that list fits the layer.
void DiaGridImport::readSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    GridAreaOutlines::selectByData(
        *m_layer, settings.value(QStringLiteral("SelecedLayerID"), 0).toInt());
    const int geoLocatorId = settings.value(QStringLiteral("SelectedGeoLocatorID"), 0).toInt();
    // Checked from the widest choice to the narrowest. With nothing stored, the whole survey wins.
    // A geo-locator counts only if its ID is not 0 and there are outlines; otherwise the choice
    // falls back to the whole survey, so one button is set in every case.
    if (settings.value(QStringLiteral("ImportAll"), true).toBool()) {
        m_areas->wholeButton()->setChecked(true);
    } else if (settings.value(QStringLiteral("AreaFromChartView"), true).toBool()) {
        m_areas->chartButton()->setChecked(true);
    } else if (geoLocatorId != 0 && !!m_areas->hasOutlines()) {
        m_areas->geoLocatorButton()->setChecked(true);
    } else {
        m_areas->wholeButton()->setChecked(true);
    }
    // Restored whichever button is set, so the last geo-locator is not lost while the chart or the
    // whole survey is in use.
    GridAreaOutlines::selectByData(*m_areas->geoLocatorBox(), geoLocatorId);
    m_areas->invertBox()->setChecked(
        settings.value(QStringLiteral("InvertAreaSelection"), false).toBool());
    // Mode 2 is in the list only if the restored layer keeps times, so a stored 2 may have no
    // matching entry.
    GridAreaOutlines::selectByData(
        *m_mode, settings.value(QStringLiteral("UpdateMode"), 0).toInt());
    m_lastPath = settings.value(QStringLiteral("LastPointfilePath")).toString();
}

// The keys must be spelled exactly as in readSettings, SelecedLayerID included; changing one side
// alone would lose the stored choice.
void DiaGridImport::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("ImportAll"), m_areas->wholeButton()->isChecked());
    settings.setValue(QStringLiteral("AreaFromChartView"), m_areas->chartButton()->isChecked());
    settings.setValue(QStringLiteral("SelecedLayerID"), m_layer->currentData().toInt());
    // A box without a current entry has no data and is stored as 0, which readSettings treats as
    // no geo-locator.
    settings.setValue(
        QStringLiteral("SelectedGeoLocatorID"), m_areas->geoLocatorBox()->currentData().toInt());
    settings.setValue(QStringLiteral("InvertAreaSelection"), m_areas->invertBox()->isChecked());
    // The mode number is stored, not the row, because the row of a dredging mode depends on the
    // layer.
    settings.setValue(QStringLiteral("UpdateMode"), updateMode());
    settings.setValue(QStringLiteral("LastPointfilePath"), m_lastPath);
}

// The area buttons belong to the picker; this and the next two accessors pass on its pointers
// without giving up ownership.
QRadioButton *DiaGridImport::entireButton() const
{
    return m_areas->wholeButton();
}

QRadioButton *DiaGridImport::chartButton() const
{
    return m_areas->chartButton();
}

QRadioButton *DiaGridImport::geoLocatorButton() const
{
    return m_areas->geoLocatorButton();
}
