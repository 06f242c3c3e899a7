/*
 * Edits the survey's planned lines on a working copy, m_working, and hands it to the service only
 * on Apply or OK. Commands find their lines through the ids stored in the table, change m_working
 * and mostly end in changed(), which rebuilds the rows and enables Apply. That button's enabled
 * state is also the record of unsaved changes. Cancel and a differing list from the service both
 * replace the working copy. While recording, the active line is guarded twice: by the buttons, and
 * again in apply().
 */
#include "lineplanning/DiaLinePlanning.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "lineplanning/DiaClipLines.h"
#include "lineplanning/DiaCreateLineByCoverage.h"
#include "lineplanning/DiaCrossLines.h"
#include "lineplanning/DiaExportLinePlanning.h"
#include "lineplanning/DiaPlannedLine.h"
#include "lineplanning/DiaWingLines.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "lineplanning/PlannedLineCellTexts.h"
#include "math/PolyLine3D.h"
#include "planning/export/PlannedLineExportFormats.h"
#include "planning/lines/AreaClip.h"
#include "planning/lines/PlannedLineImport.h"
#include "planning/widgets/DialogGeometry.h"
#include "shared/SurveyConfigFromMessage.h"
#include "util/widgets/DesktopLaunch.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/buttons/QDropDownToolButton.h"
#include "widgets/forms/QTableWidgetEx.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

const QString settingsGroup = QStringLiteral("DiaLinePlanning");

// The order must match both the header labels and the texts array in refillTable, which are filled
// by position.
enum Column
{
    ColumnNumber = 0,
    ColumnName,
    ColumnNote,
    ColumnLength,
    ColumnBearing,
    ColumnStartMp,
    ColumnCoordinates,
    ColumnCount
};

// Auto-default is off so that a focused command button does not take the Enter key from the
// dialog's default button, which is Apply.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

DiaLinePlanning::DiaLinePlanning(const Tvl::Math::CRSDef &crs, QWidget *parent,
    LinePlanningHandling *service, GeoLocatorHandling *geoLocators)
    : QDialog(parent)
    , m_service(service ? service : &LinePlanningHandling::instance())
    , m_geoLocators(geoLocators)
    , m_crs(crs)
{
    buildForm();
    m_working = m_service->getPlannedLines();
    m_apply->setDefault(true);
    // Apply being enabled means there are unsaved changes, see hasUnsavedChanges(). A fresh copy
    // of the service's list has none.
    m_apply->setEnabled(false);

    connect(m_buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
        &DiaLinePlanning::okPressed);
    connect(m_buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &DiaLinePlanning::cancelPressed);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(m_edit, &QPushButton::clicked, this, &DiaLinePlanning::editLine);
    connect(m_add, &QPushButton::clicked, this, &DiaLinePlanning::addLine);
    connect(m_remove, &QPushButton::clicked, this, &DiaLinePlanning::removeLines);
    connect(m_invert, &QPushButton::clicked, this, &DiaLinePlanning::invertLines);
    connect(m_makeActive, &QPushButton::clicked, this, &DiaLinePlanning::toggleActive);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { moveLines(true); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { moveLines(false); });
    connect(m_toggleSelection, &QPushButton::clicked, this, &DiaLinePlanning::toggleSelection);
    connect(m_wingLines, &QPushButton::clicked, this, &DiaLinePlanning::wingLines);
    connect(m_crossLines, &QPushButton::clicked, this, &DiaLinePlanning::crossLines);
    connect(m_clipLines, &QPushButton::clicked, this, &DiaLinePlanning::clipLines);
    connect(m_byCoverage, &QPushButton::clicked, this, &DiaLinePlanning::byCoverage);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DiaLinePlanning::updateButtons);
    connect(m_table, &QTableWidget::itemChanged, this, &DiaLinePlanning::onCellChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &DiaLinePlanning::onCellDoubleClicked);
    connect(m_service, &LinePlanningHandling::planningChanged, this,
        &DiaLinePlanning::onPlanningChanged);

    buildMenus();
    readSettings();
    // Done last: it needs the widgets, the menus and m_working, and it sets the first state of the
    // buttons, because the table's own signals are blocked during a refill.
    refillTable();
}

DiaLinePlanning::~DiaLinePlanning() = default;

void DiaLinePlanning::buildForm()
{
    setObjectName(QStringLiteral("DiaLinePlanning"));
    setWindowTitle(tr("Line Planning"));
    setAccessibleDescription(tr("Line Planning"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/PlannedLines.png")));
    resize(864, 728);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Survey Lines"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    // The widget library's own resizer only stretches every column alike; the
    // utilities' one sizes them to their contents first.
    m_table = new Tvl::Widgets::QTableWidgetEx(
        group, Tvl::Widgets::QTableWidgetEx::KeepSelectionColors);
    Tvl::Util::installColumnResizer(m_table);
    m_table->setObjectName(QStringLiteral("tableLines"));
    m_table->setColumnCount(ColumnCount);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    // Sorting must stay off. Row n of the table is line n of m_working, and both onCellChanged and
    // the move commands depend on it.
    m_table->setSortingEnabled(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    // The context menu is made of the actions that buildMenus adds to the table.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addWidget(m_table, 0, 0);

    auto *column = new QVBoxLayout;
    m_makeActive = button(QStringLiteral("btnMakeActive"), tr("Toggle Active"), group);
    m_remove = button(QStringLiteral("btnRemove"), tr("Remove"), group);
    m_edit = button(QStringLiteral("btnEdit"), tr("Edit..."), group);
    m_invert = button(QStringLiteral("btnInvert"), tr("Invert Points"), group);
    m_moveUp = button(QStringLiteral("btnMoveUp"), tr("Move Up"), group);
    m_moveDown = button(QStringLiteral("btnMoveDown"), tr("Move Down"), group);
    m_add = button(QStringLiteral("btnAdd"), tr("Add..."), group);
    m_wingLines = button(QStringLiteral("btnWingLines"), tr("Wing Lines..."), group);
    m_crossLines = button(QStringLiteral("btnCrossLines"), tr("Cross Lines..."), group);
    m_clipLines = button(QStringLiteral("btnClipLines"), tr("Area Clip..."), group);
    m_byCoverage = button(QStringLiteral("btnByCoverage"), tr("By Coverage..."), group);
    m_importExport = new Tvl::Widgets::QDropDownToolButton(group);
    m_importExport->setObjectName(QStringLiteral("btnImportExport"));
    m_importExport->setText(tr("Imp/Exp"));
    m_importExport->setToolTip(tr("Tools"));
    m_importExport->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_importExport->setShowText(true);
    m_importExport->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_importExport->setMinimumHeight(m_byCoverage->sizeHint().height());
    // One array gives both the button column and the tab order, so the two cannot drift apart. The
    // table comes first for the tab order only; it already sits in the grid, which is why the
    // loops start at 1.
    QWidget *order[] = { m_table, m_makeActive, m_remove, m_edit, m_invert, m_moveUp, m_moveDown,
        m_add, m_wingLines, m_crossLines, m_clipLines, m_byCoverage, m_importExport };
    for (size_t k = 1; k < std::size(order); ++k) {
        // The stretch goes in just before this button and pushes it to the bottom of the column.
        if (order[k] == m_importExport)
            column->addStretch();
        column->addWidget(order[k]);
    }
    grid->addLayout(column, 0, 1);
    grid->setColumnStretch(0, 1);
    m_toggleSelection = button(QStringLiteral("btnToggleSelection"), tr("Toggle Selection"), group);
    auto *below = new QHBoxLayout;
    below->addWidget(m_toggleSelection);
    below->addStretch();
    grid->addLayout(below, 1, 0);
    layout->addWidget(group);

    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_apply = m_buttons->button(QDialogButtonBox::Apply);
    layout->addWidget(m_buttons);

    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    setTabOrder(m_importExport, m_toggleSelection);
}

void DiaLinePlanning::buildMenus()
{
    auto *menu = new QMenu(this);
    connect(menu->addAction(tr("Import Cad...")), &QAction::triggered, this,
        &DiaLinePlanning::importCad);
    connect(menu->addAction(tr("Import Lines...")), &QAction::triggered, this,
        &DiaLinePlanning::importLineFile);
    QAction *importGl = menu->addAction(tr("Import Geo Locators..."));
    importGl->setToolTip(tr("Import Geo Locators from file."));
    connect(importGl, &QAction::triggered, this, &DiaLinePlanning::importGeoLocatorFile);
    menu->addSeparator();
    QAction *loadGl = menu->addAction(tr("Load Geo Locators..."));
    loadGl->setToolTip(tr("Load Geo Locators from the actual Geo Locator list."));
    connect(loadGl, &QAction::triggered, this, &DiaLinePlanning::loadGeoLocators);
    menu->addSeparator();
    connect(
        menu->addAction(tr("Export...")), &QAction::triggered, this, &DiaLinePlanning::exportLines);
    m_importExport->setDropDownMenu(menu);

    auto *selectAll = new QAction(tr("Select All"), m_table);
    connect(selectAll, &QAction::triggered, this, [this] {
        m_table->selectAll();
        updateToggleSelection();
    });
    auto *invert = new QAction(tr("Invert Selection"), m_table);
    connect(invert, &QAction::triggered, this, &DiaLinePlanning::invertTableSelection);
    auto *enable = new QAction(tr("Enable All"), m_table);
    connect(enable, &QAction::triggered, this, &DiaLinePlanning::enableAll);
    m_table->addActions({ selectAll, invert, enable });
}

// Missing keys give empty paths, so on a first run the file dialogs start without a remembered
// file.
void DiaLinePlanning::readSettings()
{
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    m_lastCadFile = settings.value(QStringLiteral("LastCadImportFile")).toString();
    m_lastLineFile = settings.value(QStringLiteral("LastLineImportFile")).toString();
    m_exportSettings.load(settings, QStringLiteral("PlannedLineExportSettings"));
}

void DiaLinePlanning::writeSettings() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("LastCadImportFile"), m_lastCadFile);
    settings.setValue(QStringLiteral("LastLineImportFile"), m_lastLineFile);
    m_exportSettings.save(settings, QStringLiteral("PlannedLineExportSettings"));
}

// The CRS is used by the CAD import and the export. If the message holds no readable
// configuration, the one from before stays in use.
void DiaLinePlanning::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (message.dataKind() != Tvl::OrvixShared::Message_SurveyConfig::Kind)
        return;
    if (const auto *config = message.dataAs<Tvl::OrvixShared::Message_SurveyConfig>()) {
        if (const auto configuration = surveyConfigFromMessage(*config))
            m_crs = configuration->geodeticSettings.getCRSDef();
    }
}

// Recording changes what updateButtons allows, so the buttons are worked out again, but only on a
// real change.
void DiaLinePlanning::setRecording(bool recording)
{
    if (recording == m_recording)
        return;
    m_recording = recording;
    updateButtons();
}

// The Apply button serves as the flag, so code that changes m_working has to enable it.
bool DiaLinePlanning::hasUnsavedChanges() const
{
    return m_apply->isEnabled();
}

// Builds the rows anew from m_working each time the window appears. Edits not yet applied are part
// of that copy and show up again.
void DiaLinePlanning::showEvent(QShowEvent *event)
{
    refillTable();
    QDialog::showEvent(event);
}

void DiaLinePlanning::closeEvent(QCloseEvent *event)
{
    writeSettings();
    QDialog::closeEvent(event);
}

// Escape and the window's close button come here and not to cancelPressed. No question is asked
// and m_working is kept, so hasUnsavedChanges() still reports pending edits after the window is
// hidden.
void DiaLinePlanning::reject()
{
    QDialog::reject();
}

// The preferred filter is passed by pointer, which makes the file dialog open with it preselected.
// The result is empty if the user cancels.
QString DiaLinePlanning::chooseOpenFile(QWidget *parent, const QString &title, const QString &start,
    const QString &filter, const QString &preferredFilter)
{
    QString selected = preferredFilter;
    return QFileDialog::getOpenFileName(parent, title, start, filter, &selected);
}

void DiaLinePlanning::showFile(const QString &path)
{
    Tvl::AppUtil::openInNotepad(path);
}

void DiaLinePlanning::refillTable()
{
    // The selection is remembered as row numbers, not ids. A caller that moves or removes lines
    // must therefore correct the selection before the refill, as moveLines and removeLines do.
    const std::vector<int> remembered = selectedRows();
    // Setting items raises itemChanged. Unblocked, that would run onCellChanged for cells nobody
    // edited, which would enable Apply and queue a further refill for each name cell.
    const QSignalBlocker blocker(m_table);
    m_table->clearSelection();
    m_table->setRowCount(m_working.count());
    m_table->setHorizontalHeaderLabels({ tr("#"), tr("Name"), tr("Note"), tr("Length"),
        tr("Bearing"), tr("Start MP"), tr("Coordinates") });
    const int32_t activeId = m_working.activeLineId();
    for (int row = 0; row < m_working.count(); ++row) {
        const PlannedLine &line = *m_working.lineAt(row);
        // Id 0 stands for "no active line", so a line that has no id yet must not match it.
        const bool active = line.id() == activeId && activeId != 0;
        const QString texts[ColumnCount]
            = { active ? QStringLiteral("ACTIVE") : QString::number(row + 1), line.name(),
                  line.note(), PlannedLineCellTexts::length(line),
                  PlannedLineCellTexts::bearing(line), PlannedLineCellTexts::startChainage(line),
                  PlannedLineCellTexts::coordinates(line) };
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (column == ColumnName || column == ColumnNote || column == ColumnStartMp)
                flags |= Qt::ItemIsEditable;
            // This cell carries the row's check box and, in its user role, the line id that
            // selectedIds() reads. For the active line the cell is disabled, so its check box
            // cannot be clicked, while the row's other cells stay usable.
            if (column == ColumnNumber) {
                flags |= Qt::ItemIsUserCheckable;
                if (active)
                    flags &= ~Qt::ItemIsEnabled;
                item->setCheckState(line.isEnabled() ? Qt::Checked : Qt::Unchecked);
                item->setData(Qt::UserRole, line.id());
            }
            item->setFlags(flags);
            if (active)
                item->setBackground(QBrush(QColor(255, 0, 255, 50)));
            m_table->setItem(row, column, item);
        }
    }
    m_table->selectRows(remembered);
    Tvl::Util::sendResizeEvent(m_table);
    // The blocked table did not report the new selection, so the buttons are updated by hand.
    updateButtons();
}

// One selected row reports several cells, so the numbers are sorted and doubles removed: cells in
// rows 4, 2, 4 and 2 give 2, 4. Callers rely on the order when they take front() and back() as the
// top and bottom row.
std::vector<int> DiaLinePlanning::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<int32_t> DiaLinePlanning::selectedIds() const
{
    QList<int32_t> ids;
    for (const int row : selectedRows()) {
        if (const QTableWidgetItem *item = m_table->item(row, ColumnNumber))
            ids << item->data(Qt::UserRole).toInt();
    }
    // Sorted by id, not by row. The front is the lowest id, which need not be the topmost selected
    // line.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// True only while recording with the active line in the selection. Other lines can still be edited
// during a recording.
bool DiaLinePlanning::isLocked() const
{
    const int32_t active = m_working.activeLineId();
    return m_recording && active != 0 && selectedIds().contains(active);
}

void DiaLinePlanning::updateButtons()
{
    const std::vector<int> rows = selectedRows();
    const bool locked = isLocked();
    const bool any = !rows.empty();
    m_edit->setEnabled(rows.size() == 1 && !locked);
    m_invert->setEnabled(any && !locked);
    m_remove->setEnabled(any && !locked);
    m_wingLines->setEnabled(rows.size() == 1);
    m_crossLines->setEnabled(rows.size() == 1);
    // A block can move only if its outer row has room. With five rows and rows 1 and 4 selected,
    // Up is enabled because 1 is not 0, but Down is not, because 4 is the last row.
    m_moveUp->setEnabled(any && rows.front() != 0 && !locked);
    m_moveDown->setEnabled(any && rows.back() != m_table->rowCount() - 1 && !locked);
    updateToggleSelection();
    updateToggleActive();
}

void DiaLinePlanning::updateToggleSelection()
{
    const QList<int32_t> ids = selectedIds();
    const int32_t active = m_working.activeLineId();
    // A selection that holds the active line cannot be switched, whether recording or not.
    const bool enabled = !ids.isEmpty() && !(active != 0 && ids.contains(active));
    m_toggleSelection->setEnabled(enabled);
    if (!enabled) {
        m_toggleSelection->setText(tr("Toggle Selection"));
        return;
    }
    int on = 0;
    for (const int32_t id : ids) {
        const PlannedLine *line = m_working.findLine(id);
        if (line && line->isEnabled())
            ++on;
    }
    const int off = ids.size() - on;
    // The caption offers what changes the larger part. With one of three lines enabled, 1 < 2
    // gives "Enable Selection"; a tie, such as one of two, gives "Disable Selection".
    // toggleSelection acts on this caption.
    m_toggleSelection->setText(on < off ? tr("Enable Selection") : tr("Disable Selection"));
}

void DiaLinePlanning::updateToggleActive()
{
    const QList<int32_t> ids = selectedIds();
    const PlannedLine *line = ids.size() == 1 ? m_working.findLine(ids.front()) : nullptr;
    // Exactly one line must be selected, it must be enabled, and the active line cannot be
    // switched while recording.
    const bool enabled = line && line->isEnabled() && !m_recording;
    m_makeActive->setEnabled(enabled);
    if (!enabled) {
        m_makeActive->setText(tr("Toggle Active"));
        return;
    }
    const PlannedLine *active = m_working.activeLine();
    m_makeActive->setText(active && active->id() == line->id() && active->isEnabled()
            ? tr("Deactivate")
            : tr("Activate"));
}

// The usual end of a command that altered m_working. The refill comes with it, so a command that
// wants to select a new line calls selectLastRow afterwards, when the row exists.
void DiaLinePlanning::changed()
{
    refillTable();
    m_apply->setEnabled(true);
}

void DiaLinePlanning::selectLastRow()
{
    if (m_table->rowCount() > 0)
        m_table->selectRow(m_table->rowCount() - 1);
}

void DiaLinePlanning::editLine()
{
    // Double clicks in the table come here too, without passing the Edit button, so the number of
    // selected lines is checked again.
    const QList<int32_t> ids = selectedIds();
    if (ids.isEmpty()) {
        QMessageBox::critical(this, QString(), tr("Please select a line to edit."));
        return;
    }
    if (ids.size() > 1) {
        QMessageBox::critical(this, QString(), tr("Please select a single line to edit."));
        return;
    }
    PlannedLine *stored = m_working.findLine(ids.front());
    if (!stored)
        return;
    DiaPlannedLine dialog(*stored, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PlannedLine edited = dialog.plannedLine();
    // The dialog may have been open while the service replaced the list.
    stored = m_working.findLine(ids.front());
    // Accepting the dialog without a change does not mark the list as modified. If the line has
    // gone in the meantime, the edit is dropped.
    if (stored && edited != *stored) {
        *stored = edited;
        changed();
    }
}

void DiaLinePlanning::addLine()
{
    PlannedLine line;
    const QList<int32_t> ids = selectedIds();
    // With a selection, the new line starts as a copy of the selected line with the lowest id. The
    // id is reset to 0 so that the copy does not share its source's identity.
    if (!ids.isEmpty()) {
        if (const PlannedLine *source = m_working.findLine(ids.front())) {
            line = *source;
            line.setId(0);
            line.setName(tr("Copy of ") + source->name());
        }
    }
    DiaPlannedLine dialog(line, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_working.addLine(dialog.plannedLine(), true);
    changed();
    selectLastRow();
}

void DiaLinePlanning::removeLines()
{
    const QList<int32_t> ids = selectedIds();
    if (ids.isEmpty())
        return;
    for (const int32_t id : ids)
        m_working.removeLine(id);
    // The refill restores selected row numbers, and after a removal those rows hold other lines.
    // Without this, a second press of Remove would delete lines the user never chose.
    m_table->clearSelection();
    changed();
}

void DiaLinePlanning::invertLines()
{
    const QList<int32_t> ids = selectedIds();
    if (ids.isEmpty()) {
        QMessageBox::critical(this, QString(), tr("Please select a line to invert."));
        return;
    }
    for (const int32_t id : ids) {
        if (PlannedLine *line = m_working.findLine(id))
            line->invert(true);
    }
    changed();
}

void DiaLinePlanning::toggleActive()
{
    const QList<int32_t> ids = selectedIds();
    if (ids.isEmpty())
        return;
    // With no active line the active id is 0, so the second test keeps a line with id 0 from being
    // taken for the active one.
    if (m_working.activeLineId() == ids.front() && ids.front() != 0)
        m_working.clearActiveLine();
    else
        m_working.setActiveLine(ids.front());
    changed();
}

// Moves the selected lines one step as a block, or not at all if the outermost one is already at
// the edge. The pairs are sorted by position because selectedIds() is ordered by id.
void DiaLinePlanning::moveLines(bool up)
{
    std::vector<std::pair<int32_t, int32_t>> lines; // position, id
    for (const int32_t id : selectedIds())
        lines.emplace_back(m_working.indexOf(id), id);
    if (lines.empty())
        return;
    std::sort(lines.begin(), lines.end());
    bool moved = false;
    if (up && lines.front().first >= 1) {
        // Upwards the top line goes first. With lines at 2 and 3, 2 moves to 1 and then 3 to 2. In
        // the other order the line from 3 would swap with its neighbour, which would then swap
        // straight back. Moving down starts at the bottom for the same reason.
        for (const auto &line : lines)
            moved |= m_working.moveLineUp(line.second);
    } else if (!up && lines.back().first < m_working.count() - 1) {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            moved |= m_working.moveLineDown(it->second);
    }
    if (!moved)
        return;
    // The selection has to follow the lines to their new rows before changed() runs, as the refill
    // restores row numbers only. Signals are blocked meanwhile; the refill updates the buttons
    // anyway.
    std::vector<int> rows;
    for (const auto &line : lines)
        rows.push_back(m_working.indexOf(line.second));
    {
        const QSignalBlocker blocker(m_table);
        m_table->selectRows(rows);
    }
    QCoreApplication::processEvents();
    changed();
}

void DiaLinePlanning::toggleSelection()
{
    // The caption chosen in updateToggleSelection decides the direction, and all selected lines
    // get the same state instead of each being flipped.
    const bool enable = m_toggleSelection->text() != tr("Disable Selection");
    for (const int32_t id : selectedIds()) {
        if (PlannedLine *line = m_working.findLine(id))
            line->setEnabled(enable);
    }
    {
        // Only the check marks are brought up to date, without a full refill. Unblocked, each
        // setCheckState that changes a mark would call onCellChanged.
        const QSignalBlocker blocker(m_table);
        for (int row = 0; row < m_table->rowCount(); ++row) {
            QTableWidgetItem *item = m_table->item(row, ColumnNumber);
            const PlannedLine *line = m_working.findLine(item->data(Qt::UserRole).toInt());
            if (line)
                item->setCheckState(line->isEnabled() ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_apply->setEnabled(true);
    updateToggleSelection();
    updateToggleActive();
}

// Takes over what the user typed or ticked in the table. Changes made by code must block the
// table's signals, or they are treated as user edits.
void DiaLinePlanning::onCellChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    PlannedLine *line = m_working.lineAt(row);
    if (!line)
        return;
    // The check box changes no other text in the row, so no refill is needed here.
    if (item->column() == ColumnNumber) {
        line->setEnabled(item->checkState() == Qt::Checked);
        m_apply->setEnabled(true);
        updateToggleSelection();
        updateToggleActive();
        return;
    }
    bool edited = false;
    const QString text = item->text();
    switch (item->column()) {
    case ColumnName:
        // An empty name is refused; the queued refill then puts the old name back into the cell.
        if (!text.isEmpty() && text != line->name()) {
            line->setName(text);
            edited = true;
        }
        break;
    case ColumnNote:
        if (text != line->note()) {
            line->setNote(text);
            edited = true;
        }
        break;
    case ColumnStartMp: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && std::isfinite(value) && value != line->startChainage()) {
            // The start value is set together with the vertices, so the line's present points are
            // passed in again unchanged.
            line->setVertices(line->geometry().toPolyLine(false), value);
            edited = true;
        }
        break;
    }
    default:
        return;
    }
    // Deferred: the table is still inside its editor's commit.
    QMetaObject::invokeMethod(
        this, [this] { refillTable(); }, Qt::QueuedConnection);
    // A refused or unchanged entry is redrawn but does not count as a modification.
    if (edited)
        m_apply->setEnabled(true);
}

void DiaLinePlanning::onCellDoubleClicked(int, int column)
{
    // These columns are not editable in place, so a double click opens the line's dialog. In the
    // name, note and start MP columns it starts the cell editor instead.
    if (column == ColumnNumber || column == ColumnLength || column == ColumnBearing
        || column == ColumnCoordinates)
        editLine();
}

void DiaLinePlanning::enableAll()
{
    for (int k = 0; k < m_working.count(); ++k)
        m_working.lineAt(k)->setEnabled(true);
    changed();
    updateToggleSelection();
}

void DiaLinePlanning::invertTableSelection()
{
    if (m_table->rowCount() > 0) {
        // The range covers all columns of all rows, so toggling it swaps whole rows: with rows 0
        // and 2 of four selected, rows 1 and 3 are selected afterwards.
        const QItemSelection all(m_table->model()->index(0, 0),
            m_table->model()->index(m_table->rowCount() - 1, ColumnCount - 1));
        m_table->selectionModel()->select(all, QItemSelectionModel::Toggle);
    }
    updateToggleSelection();
}

void DiaLinePlanning::wingLines()
{
    const QList<int32_t> ids = selectedIds();
    const PlannedLine *line = ids.size() == 1 ? m_working.findLine(ids.front()) : nullptr;
    if (!line)
        return;
    DiaWingLines dialog(*line, this);
    // An accepted dialog can still hold no lines; the working copy is then left alone and Apply
    // keeps its state.
    if (dialog.exec() != QDialog::Accepted || dialog.lines().isEmpty())
        return;
    m_working.appendLines(dialog.lines());
    changed();
    selectLastRow();
}

void DiaLinePlanning::crossLines()
{
    const QList<int32_t> ids = selectedIds();
    const PlannedLine *line = ids.size() == 1 ? m_working.findLine(ids.front()) : nullptr;
    if (!line)
        return;
    // The dialog keeps its own copy of the line, so it does not depend on m_working while it is
    // open.
    DiaCrossLines dialog(*line, this);
    if (dialog.exec() != QDialog::Accepted || dialog.lines().isEmpty())
        return;
    m_working.appendLines(dialog.lines());
    changed();
    selectLastRow();
}

// Works with or without a selection. The ids are taken before the dialog opens and are passed on
// only if the user did not ask for all lines.
void DiaLinePlanning::clipLines()
{
    const QList<int32_t> ids = selectedIds();
    DiaClipLines dialog(ids.size(), m_working, this, m_geoLocators);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Tvl::Planning::ClipParameters parameters;
    parameters.mode = dialog.clipMode();
    if (!dialog.allLines())
        parameters.selectedIds = QSet<int32_t>(ids.begin(), ids.end());
    parameters.makeCopy = dialog.makeCopy();
    parameters.nameSuffix = dialog.nameSuffix();
    parameters.area = dialog.clipArea();
    // Changes m_working directly and returns the share that was cut off, in percent; 12.34 is
    // shown as "12.3%". Exactly 0 is taken as no change, so Apply is not enabled.
    const double clipped = Tvl::Planning::clipPlannedLines(m_working, parameters);
    if (clipped != 0.0) {
        changed();
        selectLastRow();
        QMessageBox::information(this, tr("Area Clip"),
            tr("Lines were sucessfully clipped, ") + QString::number(clipped, 'f', 1)
                + QStringLiteral("%") + tr(" was clipped off."));
    } else {
        QMessageBox::information(this, tr("Area Clip"),
            tr("The clip operation did not change any lines, please check overlap."));
    }
}

// Needs no selected line, as the dialog itself supplies the new one.
void DiaLinePlanning::byCoverage()
{
    DiaCreateLineByCoverage dialog(this, m_service);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_working.addLine(dialog.createdLine(), true);
    changed();
    selectLastRow();
}

// Exports the working copy, so changes that were not applied yet are included.
void DiaLinePlanning::exportLines()
{
    if (m_working.isEmpty()) {
        QMessageBox::information(
            this, QString(), tr("No lines found to export. Please define some lines first."));
        return;
    }
    const QList<int32_t> ids = selectedIds();
    DiaExportLinePlanning dialog(m_exportSettings, ids.size(), m_working.enabledCount(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the export runs, so the choices are offered again even if writing fails.
    // writeSettings saves them with the other settings.
    m_exportSettings = dialog.settings();
    const QSet<int32_t> idSet(ids.begin(), ids.end());
    int exported = 0;
    // The number for the closing message is counted from the list by the chosen selection; the
    // export itself reports only success or an error text.
    switch (m_exportSettings.lineSelection) {
    case Tvl::Planning::PlannedLineExportSettings::AllLines:
        exported = m_working.count();
        break;
    case Tvl::Planning::PlannedLineExportSettings::SelectedLines:
        exported = m_working.copySelected(idSet).count();
        break;
    case Tvl::Planning::PlannedLineExportSettings::EnabledLines:
        exported = m_working.enabledCount();
        break;
    default:
        break;
    }
    QString error;
    if (!Tvl::Planning::runPlannedLineExport(m_working, idSet, m_crs, m_exportSettings, &error)) {
        QString text = tr("Error Exporting the lines!");
        if (!error.isEmpty())
            text += QLatin1Char('\n') + error;
        QMessageBox::critical(this, QString(), text);
        return;
    }
    const QMessageBox::StandardButton answer = QMessageBox::information(this, QString(),
        tr("Exported ") + QString::number(exported) + tr(" lines.")
            + QStringLiteral("\nPress open to view the file in notepad."),
        QMessageBox::Ok | QMessageBox::Open);
    if (answer == QMessageBox::Open)
        showFile(m_exportSettings.fileName);
}

// The chosen file is remembered once the dialog is accepted and becomes the start file next time.
// Polylines and names are filled by the same call and passed on together.
void DiaLinePlanning::importCad()
{
    Tvl::SharedWidgets::DiaImportCad dialog(m_lastCadFile, m_crs, 1, this);
    dialog.setWindowTitle(tr("Import Line(s) from CAD file"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastCadFile = dialog.fileName();
    std::vector<Tvl::Math::PolyLine3D> polylines;
    QStringList names;
    dialog.importObjects(polylines, names);
    Tvl::Planning::PlannedLineImport::appendPolylines(m_working, polylines, names);
    changed();
}

void DiaLinePlanning::importLineFile()
{
    const QString lnwFilter = QStringLiteral("Hypack Line Format(*.lnw)");
    // The last file decides which filter is preselected: a path containing ".lnw" brings up the
    // lnw filter, any other leaves the choice to the file dialog.
    const QString file = chooseOpenFile(this, tr("Select a Line file for import"), m_lastLineFile,
        QStringLiteral("Line Format (*.csv);;") + lnwFilter,
        m_lastLineFile.toLower().contains(QStringLiteral(".lnw")) ? lnwFilter : QString());
    if (file.isEmpty())
        return;
    // Read into a list of its own, so a failed import leaves m_working as it was.
    PlannedLineList read;
    // The file's suffix, not the chosen filter, picks the reader. The lnw reader returns a number,
    // and zero counts as failure; the other one returns plain success.
    const bool ok = QFileInfo(file).suffix().toLower() == QStringLiteral("lnw")
        ? read.readLnwFile(file) > 0
        : read.readFile(file);
    if (!ok) {
        QMessageBox::critical(this, QString(), tr("Importing Line file Failed."));
        return;
    }
    m_working.appendLines(read);
    m_lastLineFile = file;
    changed();
}

void DiaLinePlanning::importGeoLocatorFile()
{
    // Shares its remembered path with the line file import, so each of the two starts where the
    // other was last used.
    const QString file = chooseOpenFile(parentWidget(), tr("Select Geo Locators csv file"),
        m_lastLineFile, tr("Geo Locators (*.csv)"), QString());
    if (file.isEmpty())
        return;
    Tvl::GL::GeoLocCollection collection;
    if (!collection.readFile(file)) {
        QMessageBox::critical(
            this, QString(), tr("Importing Geo Locator file failed, please check format."));
        return;
    }
    addGeoLocatorsAsLines(collection, false, false);
    m_lastLineFile = file;
    if (collection.isEmpty())
        QMessageBox::information(
            this, QString(), tr("Import was successful but the file contains no Geo Locators."));
}

void DiaLinePlanning::loadGeoLocators()
{
    GeoLocatorHandling &service = m_geoLocators ? *m_geoLocators : GeoLocatorHandling::instance();
    // Works on a copy, so the list the user is asked about is the one that gets loaded, even if
    // the service's list changes while the question is open.
    const Tvl::GL::GeoLocCollection collection = service.collectionWrapper()->copy();
    if (collection.isEmpty()) {
        QMessageBox::critical(
            this, tr("Line Planning"), tr("There are no Geo Locators currently defined."));
        return;
    }
    const int selected = collection.selectedIndices().size();
    QMessageBox box(QMessageBox::Question, tr("Line Planning"),
        tr("Load Geo Locators as Survey Lines?") + QStringLiteral("\n") + tr("[Count:")
            + QString::number(collection.count()) + tr(", Selected:") + QString::number(selected)
            + tr("]"),
        QMessageBox::NoButton, this);
    // Stays null if nothing is selected, and the button is then not offered. The check further
    // down therefore tests the pointer before comparing it.
    QPushButton *onlySelected
        = selected > 0 ? box.addButton(tr("Only Selected"), QMessageBox::AcceptRole) : nullptr;
    box.addButton(tr("All"), QMessageBox::AcceptRole);
    // The last item exists here because an empty collection has already returned above.
    QPushButton *onlyLast = box.addButton(tr("Only Last ") + QStringLiteral("(")
            + collection.items().back().description() + QStringLiteral(")"),
        QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked || clicked == cancel)
        return;
    // "All" has no pointer of its own: it is what remains when both flags are false.
    addGeoLocatorsAsLines(collection, onlySelected && clicked == onlySelected, clicked == onlyLast);
}

void DiaLinePlanning::addGeoLocatorsAsLines(
    const Tvl::GL::GeoLocCollection &collection, bool onlySelected, bool onlyLast)
{
    // Collected in a separate list first, so that if nothing is converted the working copy and the
    // Apply button stay untouched.
    PlannedLineList lines;
    if (Tvl::Planning::PlannedLineImport::appendGeoLocators(
            lines, collection, onlySelected, onlyLast)
        == 0)
        return;
    m_working.appendLines(lines);
    changed();
}

// Returns false if the changes are refused; they then stay in m_working with Apply still enabled,
// and okPressed keeps the window open. The comparison is with the service's present list, as that
// is what the recording runs on.
bool DiaLinePlanning::apply()
{
    if (m_recording && m_working.activeLineDiffers(m_service->getPlannedLines())) {
        QMessageBox::critical(this, tr("Line Planning"),
            tr("Changes were made to the active line.\nThis is NOT allowed while Recording."));
        return false;
    }
    // Cleared before the hand-over, so the list already counts as saved if setting it makes the
    // service announce a change.
    m_apply->setEnabled(false);
    m_service->setPlannedLines(m_working, false);
    return true;
}

void DiaLinePlanning::okPressed()
{
    if (apply())
        accept();
}

void DiaLinePlanning::cancelPressed()
{
    if (m_apply->isEnabled()
        && QMessageBox::question(this, QString(), tr("Discard the changes? Are you sure?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // Goes back to the service's list and clears the flag before hiding. The dialog object lives
    // on, so the discarded edits would otherwise reappear the next time it is shown.
    m_apply->setEnabled(false);
    m_working = m_service->getPlannedLines();
    refillTable();
    QDialog::reject();
}

void DiaLinePlanning::onPlanningChanged()
{
    const PlannedLineList current = m_service->getPlannedLines();
    // An equal list, such as the one this dialog has just applied, needs no refill. A differing
    // one replaces the working copy whole, which is why editLine looks its line up again after its
    // dialog closes.
    if (m_working.compare(current) == 0)
        return;
    m_working = current;
    refillTable();
}
