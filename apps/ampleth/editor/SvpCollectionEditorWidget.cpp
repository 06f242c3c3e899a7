/*
 * Shows a collection of sound velocity profiles as a table, one row per profile, above an editor
 * for the selected one. The widget works on its own copy, m_collection; rows are tied to profiles
 * by the id stored in column 2, and the editor by m_editorId. A change made in the editor goes
 * back through applyEditorChanges, while one made in a cell goes into the stored profile and is
 * then loaded into the editor. Commands that add or remove profiles call applyEditorChanges first,
 * because refreshing the table empties the editor. Table signals are blocked while rows are
 * filled, so that filling does not look like a user's edit.
 */
#include "editor/SvpCollectionEditorWidget.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "surveyconfig/widgets/AmplethWidget.h"
#include "util/FilePaths.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/WidgetUtils.h"

#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using Tvl::SurveyConfig::SvpProfile;
using Tvl::SurveyConfig::SvpProfileCollection;

namespace Tvl::ProcWidgets {

namespace {

const QString importTitle = QStringLiteral("Import Sound Velocity Profiles");

QGridLayout *grid(const char *name, QWidget *parent, int margin)
{
    auto *layout = new QGridLayout(parent);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(6);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

QString coordinateText(double value, bool wgs84)
{
    return QString::number(value, 'f', wgs84 ? 10 : 2);
}

} // namespace

SvpCollectionEditorWidget::SvpCollectionEditorWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SvpCollectionEditorWidget"));
    setWindowTitle(QStringLiteral("SvpCollectionEditorWidget"));
    QGridLayout *outer = grid("gridLayout_2", this, 11);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    outer->addWidget(splitter, 0, 0);

    auto *overview = new QGroupBox(tr("Profile Overview"), splitter);
    overview->setObjectName(QStringLiteral("gbOverview"));
    QGridLayout *overviewLayout = grid("gridLayout", overview, 11);
    m_table = new QTableWidget(overview);
    m_table->setObjectName(QStringLiteral("lstProfiles"));
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    overviewLayout->addWidget(m_table, 0, 0);
    auto *buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout"));
    buttons->setSpacing(6);
    const auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, overview);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *importRawButton = button(tr("Import Raw..."), "btnImportRaw");
    QPushButton *importAsciiButton = button(tr("Import ASCII..."), "btnImportASCII");
    QPushButton *addButton = button(tr("Add New Profile"), "btnAdd");
    // These two are members because updateButtons switches them on and off; the other three stay
    // enabled.
    m_btnRemove = button(tr("Remove"), "btnRemoveSvp");
    m_btnRemoveAll = button(tr("Remove All"), "btnRemoveAll");
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    overviewLayout->addLayout(buttons, 0, 1);

    m_gbProfile = new QGroupBox(tr("Selected Profile(s)"), splitter);
    m_gbProfile->setObjectName(QStringLiteral("gbProfile"));
    QSizePolicy profilePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    profilePolicy.setVerticalStretch(3);
    m_gbProfile->setSizePolicy(profilePolicy);
    QGridLayout *profileLayout = grid("gridLayout_3", m_gbProfile, 0);
    m_editor = new SurveyConfigWidgets::AmplethWidget(m_gbProfile);
    m_editor->setObjectName(QStringLiteral("widgetEditor"));
    profileLayout->addWidget(m_editor, 0, 0);
    splitter->addWidget(overview);
    splitter->addWidget(m_gbProfile);

    connect(importAsciiButton, &QPushButton::clicked, this, [this] { importAscii(); });
    connect(importRawButton, &QPushButton::clicked, this, [this] { importRaw(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(m_btnRemoveAll, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addNewProfile(); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
    connect(m_table, &QTableWidget::cellChanged, this,
        [this](int row, int column) { onCellChanged(row, column); });
    connect(m_editor, &SurveyConfigWidgets::AmplethWidget::profileModified, this,
        [this] { onProfileModified(); });
    Util::keepSelectionColors(m_table);
    // Has to come last, since it uses the table, the editor, the group box and both remove
    // buttons. With the collection still empty it sets the title for no profile and disables the
    // editor and the remove buttons.
    refresh(-1);
}

SvpCollectionEditorWidget::~SvpCollectionEditorWidget() = default;

// Replaces the whole collection without taking in pending edits. Clearing the editor sets
// m_editorId to 0, so edits to an old profile cannot be written to a new one that has the same id.
void SvpCollectionEditorWidget::setCollection(const SvpProfileCollection &collection)
{
    m_collection = collection;
    loadEditor(nullptr);
    refresh(-1);
}

SvpProfileCollection SvpCollectionEditorWidget::getCollection()
{
    applyEditorChanges();
    return m_collection;
}

void SvpCollectionEditorWidget::setLastImportFolder(const QString &folder)
{
    m_lastImportFolder = folder;
    m_editor->setLastImportFolder(folder);
}

QString SvpCollectionEditorWidget::profileTitle() const
{
    return m_gbProfile->title();
}

// Depths 0 to 49.5, mean velocity 1485.3, velocities 1480 to 1490.4 and 100 records give
// "0.0-49.5,1485.3,1480-1490, 100 records".
QString SvpCollectionEditorWidget::summaryText(const SvpProfile &profile)
{
    const auto depths = profile.getDepthRange();
    const auto velocities = profile.getVelocityRange();
    return QString::asprintf("%.1f-%.1f,%.1f,%.0f-%.0f, %d records", depths.first, depths.second,
        profile.getMeanVelocity(), velocities.first, velocities.second, profile.entryCount());
}

std::set<int32_t> SvpCollectionEditorWidget::selectedIds() const
{
    // selectedItems gives an item for each filled cell, so one selected row comes up four times
    // (column 1 holds a widget and no item); the set reduces these to a single id.
    std::set<int32_t> ids;
    for (const QTableWidgetItem *item : m_table->selectedItems())
        if (const QTableWidgetItem *idItem = m_table->item(item->row(), 2))
            ids.insert(idItem->data(Qt::UserRole).toInt());
    return ids;
}

// Returns a pointer into m_collection, to be used before profiles are added, removed or replaced.
// Null means no profile has this id.
SvpProfile *SvpCollectionEditorWidget::profileById(int32_t id)
{
    for (SvpProfile &profile : m_collection.profiles())
        if (profile.getId() == id)
            return &profile;
    return nullptr;
}

void SvpCollectionEditorWidget::updateButtons()
{
    const std::set<int32_t> ids = selectedIds();
    m_btnRemove->setEnabled(!m_table->selectedItems().isEmpty());
    m_btnRemoveAll->setEnabled(m_collection.count() > 0);
    m_editor->setEnabled(ids.size() == 1);
}

void SvpCollectionEditorWidget::showProfile(const SvpProfile *profile)
{
    if (!profile) {
        loadEditor(nullptr);
        m_gbProfile->setTitle(tr("<No Profile Selected>"));
        return;
    }
    loadEditor(profile);
    m_gbProfile->setTitle(tr("Profile [ID ") + QString::number(profile->getId()) + QStringLiteral(" - ")
        + (profile->isSelected() ? tr("Used") : tr("NOT USED")) + QStringLiteral("]"));
}

// Whatever the editor held is dropped, so callers that want those edits kept run
// applyEditorChanges beforehand. Id 0 stands for no profile and makes applyEditorChanges do
// nothing.
void SvpCollectionEditorWidget::loadEditor(const SvpProfile *profile)
{
    m_editorId = profile ? profile->getId() : 0;
    m_editor->setProfile(profile ? *profile : SvpProfile());
}

// Runs on user clicks and on selectRow alike, which is how a refresh gets a profile into the
// editor. An empty selection, or an id not in the collection, shows no profile.
void SvpCollectionEditorWidget::onSelectionChanged()
{
    const std::set<int32_t> ids = selectedIds();
    showProfile(ids.empty() ? nullptr : profileById(*ids.begin()));
    updateButtons();
}

// Writes the editor's profile over the stored one found by m_editorId and returns that id, or 0 if
// there is no such profile. The id comes back even when nothing differed, so the caller can refill
// the row.
int32_t SvpCollectionEditorWidget::applyEditorChanges()
{
    // The editor's profile goes back where it came from, whichever row is selected now.
    SvpProfile *stored = m_editorId != 0 ? profileById(m_editorId) : nullptr;
    if (!stored)
        return 0;
    SvpProfile edited = m_editor->getProfile();
    // The profile from the editor may carry another id, and storing that would break the link to
    // its table row.
    edited.setId(m_editorId);
    if (*stored != edited)
        *stored = edited;
    return m_editorId;
}

void SvpCollectionEditorWidget::onProfileModified()
{
    if (!m_table->selectedItems().isEmpty())
        updateRowForId(applyEditorChanges());
    emit svpEntriesChanged();
}

// Selects the row of the given id after the rebuild, or the last row for -1. Edits not yet applied
// are lost here, as the editor is emptied first.
void SvpCollectionEditorWidget::refresh(int32_t idToSelect)
{
    loadEditor(nullptr);
    rebuildTable();
    selectRowById(idToSelect);
    // An emptied table selects nothing, so no selection change names the profile shown.
    if (m_table->rowCount() == 0)
        showProfile(nullptr);
    m_editor->setEnabled(m_table->rowCount() > 0);
    updateButtons();
}

void SvpCollectionEditorWidget::rebuildTable()
{
    // Filling the cells would otherwise call onCellChanged, which would take a half-filled row for
    // user input. The blocking also hides the loss of the old selection, so callers must set the
    // editor and buttons afterwards.
    const QSignalBlocker blocker(m_table);
    // All rows at once: one at a time, each removal walks the index of every row left.
    m_table->setRowCount(0);
    const auto &profiles = m_collection.getProfiles();
    m_table->setColumnCount(5);
    m_table->setRowCount(static_cast<int>(profiles.size()));
    m_table->setHorizontalHeaderLabels({ tr("Used - Name"), tr("UTC Time"), tr("X"), tr("Y"),
        tr("Depth, SV Mean, SV, Count") });
    for (int row = 0; row < static_cast<int>(profiles.size()); ++row) {
        auto *nameItem = new QTableWidgetItem;
        nameItem->setFlags(nameItem->flags() | Qt::ItemIsUserCheckable);
        m_table->setItem(row, 0, nameItem);
        auto *time = new QDateTimeEdit(m_table);
        time->setFrame(false);
        time->setWrapping(true);
        time->setCalendarPopup(true);
        time->setTimeSpec(Qt::UTC);
        time->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // With this as context object, sender() in onTimeChanged gives the date edit, whose ID
        // property names the profile.
        connect(time, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime &value) { onTimeChanged(value); });
        m_table->setCellWidget(row, 1, time);
        // fillRow uses the items of columns 0, 2, 3 and 4 without testing them, so they must exist
        // before it is called.
        m_table->setItem(row, 2, new QTableWidgetItem);
        m_table->setItem(row, 3, new QTableWidgetItem);
        auto *summary = new QTableWidgetItem;
        summary->setFlags(summary->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 4, summary);
        fillRow(row, profiles[static_cast<size_t>(row)]);
    }
    m_table->resizeColumnsToContents();
}

void SvpCollectionEditorWidget::fillRow(int row, const SvpProfile &profile)
{
    auto *time = qobject_cast<QDateTimeEdit *>(m_table->cellWidget(row, 1));
    const QSignalBlocker timeBlocker(time);
    // The former state is put back at the end rather than false, because rebuildTable calls this
    // with the table already blocked.
    const bool wasBlocked = m_table->blockSignals(true);
    if (time) {
        const double seconds = profile.getTime();
        // A time of 0 counts as not set and is passed as an invalid QDateTime, not as 1970. Other
        // times are rounded to the millisecond: 1700000000.25 s becomes 1700000000250 ms.
        time->setDateTime(seconds == 0.0
                ? QDateTime()
                : QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0), Qt::UTC));
        time->setProperty("ID", profile.getId());
    }
    QTableWidgetItem *nameItem = m_table->item(row, 0);
    nameItem->setCheckState(profile.isSelected() ? Qt::Checked : Qt::Unchecked);
    nameItem->setText(profile.getName().isEmpty() ? tr("<no name>") : profile.getName());
    m_table->item(row, 2)->setText(coordinateText(profile.getX(), profile.isPosWgs84()));
    m_table->item(row, 2)->setData(Qt::UserRole, profile.getId());
    m_table->item(row, 3)->setText(coordinateText(profile.getY(), profile.isPosWgs84()));
    m_table->item(row, 4)->setText(summaryText(profile));
    m_table->blockSignals(wasBlocked);
}

void SvpCollectionEditorWidget::selectRow(int row)
{
    m_table->selectRow(row);
    m_table->setFocus();
    // Column 2 serves as the current cell because it has an item in each row, while column 1 has
    // only a widget.
    m_table->setCurrentItem(m_table->item(row, 2));
    m_table->scrollToItem(m_table->item(row, 2));
}

// An id that is not in the table falls back to the first row. For rows with ids 4, 7 and 9, id 7
// selects row 1, id 5 row 0 and -1 row 2.
void SvpCollectionEditorWidget::selectRowById(int32_t id)
{
    if (m_table->rowCount() == 0)
        return;
    int row = m_table->rowCount() - 1;
    if (id != -1) {
        row = 0;
        for (int r = 0; r < m_table->rowCount(); ++r)
            if (m_table->item(r, 2)->data(Qt::UserRole).toInt() == id) {
                row = r;
                break;
            }
    }
    selectRow(row);
}

void SvpCollectionEditorWidget::updateRowForId(int32_t id)
{
    if (id <= 0)
        return;
    const SvpProfile *profile = profileById(id);
    for (int row = 0; profile && row < m_table->rowCount(); ++row)
        if (m_table->item(row, 2)->data(Qt::UserRole).toInt() == id) {
            fillRow(row, *profile);
            m_table->resizeColumnsToContents();
        }
}

// Column 1 reports through its date edit and column 4 cannot be edited, which leaves name, X and
// Y. A toggled check box also arrives as a change of column 0, so text and check state are both
// stored.
void SvpCollectionEditorWidget::onCellChanged(int row, int column)
{
    if (column != 0 && column != 2 && column != 3)
        return;
    // Pending editor changes go in before the cell's value. Done later, they would overwrite the
    // new value with the editor's older copy.
    applyEditorChanges();
    SvpProfile *profile = profileById(m_table->item(row, 2)->data(Qt::UserRole).toInt());
    if (!profile)
        return;
    QTableWidgetItem *item = m_table->item(row, column);
    if (column == 0) {
        profile->setName(item->text());
        profile->setSelected(item->checkState() == Qt::Checked);
    } else {
        bool ok = false;
        const double value = item->text().toDouble(&ok);
        // A text that is no number would move the profile to 0: the old value stays.
        if (ok) {
            // The other coordinate is taken from the profile, not from its cell, whose text is
            // rounded.
            if (column == 2)
                profile->setPosition(value, profile->getY(), profile->getZ());
            else
                profile->setPosition(profile->getX(), value, profile->getZ());
        }
    }
    // Puts the row back in standard form: a rejected text such as "abc" gives way to the old
    // value. fillRow blocks the table's signals, so this does not call onCellChanged again.
    fillRow(row, *profile);
    m_table->resizeColumnsToContents();
    // A check box clicked on another row leaves the selected profile in the editor.
    if (profile->getId() == m_editorId)
        showProfile(profile);
    emit svpEntriesChanged();
}

void SvpCollectionEditorWidget::onTimeChanged(const QDateTime &time)
{
    const int32_t id = sender() ? sender()->property("ID").toInt() : 0;
    if (SvpProfile *profile = profileById(id)) {
        profile->setTime(time.toMSecsSinceEpoch() / 1000.0);
        // Reloads the editor's copy; with the old time still in it, the next applyEditorChanges
        // would undo this change.
        if (m_editorId == id)
            showProfile(profile);
    }
    emit svpEntriesChanged();
}

void SvpCollectionEditorWidget::addNewProfile()
{
    applyEditorChanges();
    SvpProfile profile;
    profile.setDefaultProfile();
    m_collection.addProfile(profile, true);
    refresh(m_collection.getProfiles().back().getId());
    emit svpEntriesChanged();
}

void SvpCollectionEditorWidget::removeSelected()
{
    applyEditorChanges();
    // The ids are collected once, before the first removal. The inner loop repeats until no
    // profile with the id is left, so duplicates go as well.
    for (int32_t id : selectedIds())
        while (m_collection.removeById(id)) { }
    loadEditor(nullptr);
    rebuildTable();
    if (m_table->rowCount() > 0)
        selectRow(m_table->rowCount() - 1);
    else
        showProfile(nullptr);
    m_editor->setEnabled(m_table->rowCount() > 0);
    updateButtons();
    emit svpEntriesChanged();
}

void SvpCollectionEditorWidget::removeAll()
{
    applyEditorChanges();
    m_collection = SvpProfileCollection();
    refresh(-1);
    emit svpEntriesChanged();
}

// Each file is read into a fresh profile and added straight to m_collection. With three files, one
// of four casts, one of a single cast and one not recognised, five profiles are added, recognised
// is 2 and a warning is shown.
void SvpCollectionEditorWidget::importAscii()
{
    const QString caption = tr("Select ASCII File(s) for Import");
    const QString filter = tr("All Formats (*.*)");
    const QStringList files = m_chooseFiles
        ? m_chooseFiles(caption, m_lastImportFolder, filter)
        : QFileDialog::getOpenFileNames(this, caption, m_lastImportFolder, filter);
    if (files.isEmpty())
        return;
    applyEditorChanges();
    m_lastImportFolder = QFileInfo(files.front()).absolutePath();
    int recognised = 0;
    for (const QString &file : files) {
        SvpProfile profile;
        SurveyConfig::SvpFileImporter importer(profile);
        if (importer.importFile(file)) {
            m_collection.addProfile(profile, true);
            // A file of several casts gives a profile for each.
            for (const SvpProfile &cast : importer.furtherSections())
                m_collection.addProfile(cast, true);
            ++recognised;
        }
    }
    if (recognised == 0) {
        showMessage(QMessageBox::Critical, importTitle,
            tr("The selected file(s) could not be recognized as an svp file. Please check the "
               "format."));
        return;
    }
    if (recognised < files.size())
        showMessage(QMessageBox::Warning, importTitle,
            tr("Not all the selected file(s) could be recognized as an svp file. Please check "
               "the format."));
    refresh(-1);
    emit svpEntriesChanged();
}

void SvpCollectionEditorWidget::importRaw()
{
    const QString caption = tr("Select Raw Data File(s) To import Svp from");
    const QString filters = Decode::fileDialogFilters(
        true, false, false, false, true, Decode::fileTypeGroupRaw)
                                .join(QStringLiteral(";;"));
    const QStringList files = m_chooseFiles
        ? m_chooseFiles(caption, m_lastImportFolder, filters)
        : QFileDialog::getOpenFileNames(this, caption, m_lastImportFolder, filters);
    if (files.isEmpty())
        return;
    applyEditorChanges();
    SvpProfileCollection found;
    Util::IProgress *progress = AppUtil::beginProgressSimple(tr("Reading Svp Profiles"), true);
    const int n = files.size();
    for (int k = 1; k <= n; ++k) {
        const QString &file = files[k - 1];
        m_lastImportFolder = QFileInfo(file).absolutePath();
        SurveyConfig::SurveyConfiguration_Ptr recorded;
        // recorded stays null if there is no reader for the type or the file cannot be opened, and
        // the file is then skipped below.
        if (auto reader = Decode::createRawDataReader(Decode::detectFileType(file), false)) {
            if (reader->open(file)) {
                reader->readConfiguration(recorded, nullptr);
                reader->close();
            }
        }
        if (recorded && recorded->svpProfiles.count() > 0
            && !recorded->svpProfiles.getProfiles().front().getEntries().empty()) {
            SvpProfileCollection profiles = recorded->svpProfiles;
            // A time of 0 means not set; the file's earliest time takes its place before the
            // merge.
            for (SvpProfile &profile : profiles.profiles())
                if (profile.getTime() == 0.0)
                    profile.setTime(Util::fileEarliestTime(file));
            found.mergeProfiles(profiles, false);
        }
        // For three files the progress goes to 33, 66 and 100. A true result ends the reading, but
        // profiles found so far are still merged.
        if (progress && progress->setProgress(100 * k / n))
            break;
    }
    AppUtil::endProgress();
    if (found.count() == 0) {
        showMessage(QMessageBox::Critical, importTitle, tr("The selected file(s) contains no svp data."));
        return;
    }
    const int added = m_collection.mergeProfiles(found, true);
    showMessage(QMessageBox::Information, importTitle,
        QString::asprintf(
            "Found %d Profiles in %d Files. From these are %d profiles unique and were added.",
            found.count(), n, added));
    if (added > 0) {
        refresh(-1);
        emit svpEntriesChanged();
    }
}

// A message sink that has been set takes the place of the box; otherwise exec waits until the user
// closes it.
void SvpCollectionEditorWidget::showMessage(
    QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (m_message) {
        m_message(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}

} // namespace Tvl::ProcWidgets
