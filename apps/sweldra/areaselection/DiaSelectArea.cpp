/*
 * Lists stored areas in a table and lets the user pick one, or edit, split, clone, import, export,
 * sort and delete them. Changes go to m_areas, and the table is rebuilt from it; the id kept in
 * column 1 links a row to its entry. A typical handler reads the selected ids, changes m_areas,
 * calls refresh() and selects again, because rebuilding drops the selection. Selection changes run
 * through enableControls() and announceSelection(), which tells listeners about a single area or
 * none. Preferences are written when the dialog is accepted.
 */
#include "areaselection/DiaSelectArea.h"

#include "areas/AreaDivider.h"
#include "areas/AreaOverlapSelection.h"
#include "areas/DiaSelAreaAdvancedSelection.h"
#include "areas/DiaSplitArea.h"
#include "areas/ToolButtonImage.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "geodesy/widgets/PolygonExporter.h"
#include "gridtools/widgets/DiaInflateArea.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "widgets/buttons/QDropDownToolButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Ends in a slash, so that appending a key name gives a key inside this settings group.
const QString Group = QStringLiteral("DiaSelectArea/");
const QString StarFilled = QStringLiteral(":/images/StarFilled.png");
const QString StarEmpty = QStringLiteral(":/images/StarEmpty.png");

// The values are compared with the int from DiaInflateArea::method(), so both sides have to use
// the same numbers.
enum Method { Deflate = 1, Inflate = 2, Reduce = 3, EditPoints = 4 };

} // namespace

// Without a prompt from the caller, questions go to message boxes owned by this dialog. The form
// has to be built first, as the remaining steps work on its widgets.
DiaSelectArea::DiaSelectArea(const Tvl::Util::TvlGeometryCollection &areas, int32_t currentId,
    int32_t surveyBoundaryId, QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_areas(areas)
    , m_surveyBoundaryId(surveyBoundaryId)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    buildForm();
    QSettings settings;
    if (settings.contains(Group + QStringLiteral("geometry")))
        restoreGeometry(settings.value(Group + QStringLiteral("geometry")).toByteArray());
    // setChecked() does not emit clicked(), so restoring the box does not start the filter while
    // the table is still empty.
    m_cbFavourite->setChecked(settings.value(Group + QStringLiteral("cbFavorite"), false).toBool());
    m_lastExportFormat = settings.value(Group + QStringLiteral("LastExportedFormat")).toString();
    m_btnFavourite->setIcon(QIcon(StarEmpty));
    m_btnFavourite->setEnabled(false);
    m_btnRename->setEnabled(false);
    m_btnDelete->setEnabled(false);
    fillTable();
    applyFilter();
    selectRowById(currentId);
    // Needed even after selecting a row: if no row has currentId, no selection signal arrives to
    // set the buttons.
    enableControls();
}

// Creates the widgets, then the menus, and connects signals last. Object names are set on the main
// controls so that they can be found by name.
void DiaSelectArea::buildForm()
{
    setObjectName(QStringLiteral("DiaSelectArea"));
    setWindowTitle(tr("Select Recent Area"));
    setAccessibleDescription(tr("Recent"));
    setWindowIcon(QIcon(QStringLiteral(":/images/AreaHistory.png")));
    resize(656, 526);
    setSizeGripEnabled(true);
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_cbFavourite = new QCheckBox(tr("Show Only Favorites in List"), this);
    m_cbFavourite->setObjectName(QStringLiteral("cbFavourite"));
    m_cbFavourite->setToolTip(tr("Show only the favorites"));
    grid->addWidget(m_cbFavourite, 0, 0, 1, 3);

    // The column order is relied on elsewhere by number: 0 is the star, 1 the id, 2 the editable
    // name, 3 the time and 4 the point count.
    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("tableAreas"));
    m_table->setHorizontalHeaderLabels(
        { tr("Favorite:"), tr("ID:"), tr("Name:"), tr("Creation Time:"), tr("Count:") });
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy a right click shows the actions added to the table further down.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addWidget(m_table, 1, 0, 1, 3);

    auto *tools = new QVBoxLayout;
    tools->setSpacing(3);
    // Builds one tool button and appends it to the column, so the order of the calls below is the
    // order on screen. The dialog is the parent and owns the button.
    const auto button = [this, tools](const char *name, const QString &text, const QString &tip, const QString &icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        setToolButtonImage(b, icon, tip);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        tools->addWidget(b);
        return b;
    };
    m_btnFavourite = button("btnAddToFavourites", QStringLiteral("..."), tr("Toggle Favorite Status"), StarEmpty);
    m_btnImport = button("btnImport", QString(), tr("Import Areas from CAD"), QStringLiteral(":/images/ImportCad.png"));
    m_btnRename = button("btnRename", QStringLiteral("..."), tr("Rename Area"), QStringLiteral(":/images/Rename.png"));
    m_btnDelete = button("btnDelete", QStringLiteral("..."), tr("Delete Area(s)"), QStringLiteral(":/images/dialog-close.png"));
    m_btnInflate = button("btnInflate", QString(), tr("Edit Area"), QStringLiteral(":/images/accessories-text-editor-3.png"));
    m_btnSplit = button("btnSplit", QStringLiteral("..."), tr("Divide area in multiple parts"), QStringLiteral(":/images/Split.png"));
    m_btnExport = button("btnExport", QString(), tr("Export Selected Area to CAD"), QStringLiteral(":/images/ExportCad.png"));
    m_btnClipBoard = button("btnClipBoard", QString(), tr("Copy To Clipboard"), QStringLiteral(":/images/clipboard_copy.png"));
    m_btnClone = button("btnClone", QStringLiteral("..."), tr("Clone Selected Area"), QStringLiteral(":/images/edit-copy-5.png"));
    m_btnSort = button("btnSort", QStringLiteral("..."), tr("Sort Areas"), QStringLiteral(":/images/sortDown.png"));
    // A press opens the menu at once, which is why this button has no clicked() connection.
    m_btnSort->setPopupMode(QToolButton::InstantPopup);
    tools->addStretch();
    grid->addLayout(tools, 1, 3);

    auto *note = new QLabel(tr("Note: Favorites are always drawn in Chart View as Read-Only"), this);
    note->setObjectName(QStringLiteral("label"));
    grid->addWidget(note, 2, 0, 1, 4);

    m_btnSelTools = new Tvl::Widgets::QDropDownToolButton(this);
    m_btnSelTools->setObjectName(QStringLiteral("btnSelTools"));
    m_btnSelTools->setToolTip(tr("Tools"));
    m_btnSelTools->setShowText(true);
    auto *selection = new QMenu(m_btnSelTools);
    connect(selection->addAction(tr("Select All")), &QAction::triggered, this, &DiaSelectArea::OnSelectAll);
    connect(selection->addAction(tr("Select None")), &QAction::triggered, this, &DiaSelectArea::OnSelectNone);
    connect(selection->addAction(tr("Select Favorites")), &QAction::triggered, this, &DiaSelectArea::OnSelectFavourites);
    connect(selection->addAction(tr("Select Non Favorites")), &QAction::triggered, this,
        &DiaSelectArea::OnSelectNonFavourites);
    connect(selection->addAction(tr("Invert Selection")), &QAction::triggered, this, &DiaSelectArea::OnInvertSelection);
    connect(selection->addAction(tr("Select Advanced...")), &QAction::triggered, this, &DiaSelectArea::OnSelectAdvanced);
    m_btnSelTools->setDropDownMenu(selection);
    grid->addWidget(m_btnSelTools, 3, 0);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Kept because enableControls() switches OK off while several areas are selected.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    grid->addWidget(buttons, 3, 2, 1, 2);

    // The table's actions; the sort button offers those that sort.
    auto *sortMenu = new QMenu(m_btnSort);
    // One QAction can sit in both the context menu and the sort menu, so a single connection
    // serves both places.
    const auto tableAction = [this, sortMenu](const QString &text, void (DiaSelectArea::*slot)()) {
        auto *a = new QAction(text, m_table);
        connect(a, &QAction::triggered, this, slot);
        m_table->addAction(a);
        if (text.contains(QStringLiteral("Sort")))
            sortMenu->addAction(a);
    };
    tableAction(tr("Remove All"), &DiaSelectArea::OnRemoveAll);
    tableAction(tr("Sort By Name (Alphabetically)"), &DiaSelectArea::OnSortByName);
    tableAction(tr("Sort By Name (Numerically)"), &DiaSelectArea::OnSortByNumber);
    tableAction(tr("Sort By Creation Time"), &DiaSelectArea::OnSortByTime);
    m_btnSort->setMenu(sortMenu);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSelectArea::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSelectArea::reject);
    connect(m_btnFavourite, &QToolButton::clicked, this, &DiaSelectArea::OnBtnFavourite);
    connect(m_btnImport, &QToolButton::clicked, this, &DiaSelectArea::OnBtnImport);
    connect(m_btnRename, &QToolButton::clicked, this, &DiaSelectArea::OnBtnRename);
    connect(m_btnDelete, &QToolButton::clicked, this, &DiaSelectArea::OnBtnDelete);
    connect(m_btnInflate, &QToolButton::clicked, this, &DiaSelectArea::OnBtnInflateDeflate);
    connect(m_btnSplit, &QToolButton::clicked, this, &DiaSelectArea::OnBtnSplit);
    connect(m_btnExport, &QToolButton::clicked, this, &DiaSelectArea::OnBtnExport);
    connect(m_btnClipBoard, &QToolButton::clicked, this, &DiaSelectArea::OnBtnCopyToClipBoard);
    connect(m_btnClone, &QToolButton::clicked, this, &DiaSelectArea::OnBtnClone);
    // clicked() reports the user's action but not setChecked(). Code that changes the box itself
    // therefore has to run applyFilter() when the rows should follow, as refresh() does.
    connect(m_cbFavourite, &QCheckBox::clicked, this, &DiaSelectArea::OnFavouriteClicked);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DiaSelectArea::OnTableSelectionChanged);
    connect(m_table, &QTableWidget::itemChanged, this, &DiaSelectArea::OnTableitemChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &DiaSelectArea::CellChangeDbllick);
    setTabOrder(m_cbFavourite, m_table);
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs,
    // front to back.
    QWidget *order[] = { m_table, m_btnFavourite, m_btnImport, m_btnRename, m_btnDelete, m_btnInflate, m_btnSplit,
        m_btnExport, m_btnClipBoard, m_btnClone, m_btnSort };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// True for Yes alone; No or any other answer from the prompt counts as a refusal.
bool DiaSelectArea::ask(const QString &text)
{
    return m_prompt->ask(QMessageBox::Question, tr("Area Selection History"), text,
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Rebuilds the rows in the order of m_areas, so sorting the collection is what sorts the table.
// Hidden rows are not dealt with here; applyFilter() does that.
void DiaSelectArea::fillTable()
{
    // The flag makes OnTableitemChanged() ignore cell changes during the fill, and the blocker
    // keeps the table's own signals back. Without them, filling the name column could pass for a
    // rename by the user.
    m_tableFilled = false;
    const QSignalBlocker blocker(m_table);
    // This also removes the selection, and silently because signals are blocked. Handlers that
    // want it back must collect the ids beforehand.
    m_table->clearContents();
    m_table->setRowCount(int(m_areas.count()));
    int row = 0;
    for (const Tvl::Util::GeometryEntry &area : m_areas.entries()) {
        // Defined inside the loop because it captures the current row by value. setItem() hands
        // the item over to the table.
        const auto cell = [this, row](int column, QTableWidgetItem *item, bool editable) {
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_table->setItem(row, column, item);
        };
        cell(0, new QTableWidgetItem(QIcon(area.selected ? StarFilled : StarEmpty), QString()), false);
        auto *id = new QTableWidgetItem(QString::number(area.id));
        // The numeric id goes in the user role, and lookups read it from there instead of parsing
        // the displayed text.
        id->setData(Qt::UserRole, area.id);
        cell(1, id, false);
        cell(2, new QTableWidgetItem(area.name), true);
        // Shown in local time. The text is for display, as sorting by time is done on the entries
        // themselves.
        cell(3, new QTableWidgetItem(area.time.toLocalTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"))), false);
        cell(4, new QTableWidgetItem(QString::number(area.line.count())), false);
        // Id 0 stands for no survey boundary. The colouring comes after the cells are set, because
        // item() returns null for an empty cell.
        if (area.id == m_surveyBoundaryId && m_surveyBoundaryId != 0) {
            for (int c = 0; c < 5; ++c)
                m_table->item(row, c)->setBackground(Qt::green);
        }
        ++row;
    }
    m_tableFilled = true;
}

// Hides rows instead of removing them, so row numbers stay in step with the table contents. A row
// whose id is no longer in m_areas stays visible.
void DiaSelectArea::applyFilter()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const Tvl::Util::GeometryEntry *area = m_areas.findById(m_table->item(row, 1)->data(Qt::UserRole).toInt());
        m_table->setRowHidden(row, m_cbFavourite->isChecked() && area && !area->selected);
    }
}

// enableControls() may clear the favourites box, so it has to run before the filter reads it. In
// the reverse order rows could stay hidden under an unchecked box.
void DiaSelectArea::refresh()
{
    fillTable();
    enableControls();
    applyFilter();
}

// Takes the column 1 index of each fully selected row. The ids come in the selection model's
// order, which need not be the order on screen.
std::vector<int32_t> DiaSelectArea::selectedIds() const
{
    std::vector<int32_t> ids;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(1))
        ids.push_back(index.data(Qt::UserRole).toInt());
    return ids;
}

// Gives -1 when no row or more than one is selected, which callers treat as no usable area.
int32_t DiaSelectArea::selectedAreaId() const
{
    const std::vector<int32_t> ids = selectedIds();
    return ids.size() == 1 ? ids.front() : -1;
}

// Derives the state of the controls from the selection and m_areas. It has to be called by hand
// wherever the selection changes while the table's signals are blocked.
void DiaSelectArea::enableControls()
{
    const std::vector<int32_t> ids = selectedIds();
    const size_t n = ids.size();
    for (QToolButton *b : { m_btnFavourite, m_btnDelete, m_btnInflate, m_btnExport, m_btnClipBoard })
        b->setEnabled(n >= 1);
    for (QToolButton *b : { m_btnRename, m_btnSplit, m_btnClone })
        b->setEnabled(n == 1);
    m_btnSort->setEnabled(m_table->rowCount() > 0);
    // Zero selected rows are accepted too; two or more are not, since the dialog stands for at
    // most one chosen area.
    m_ok->setEnabled(n <= 1);
    const bool anyFavourite = std::any_of(
        m_areas.entries().begin(), m_areas.entries().end(), [](const auto &a) { return a.selected; });
    m_cbFavourite->setEnabled(anyFavourite);
    // With no favourites left the filter would hide every row, and the box, disabled just above,
    // could not be switched off by the user.
    if (!anyFavourite)
        m_cbFavourite->setChecked(false);
    int favourites = 0;
    int others = 0;
    for (int32_t id : ids) {
        if (const Tvl::Util::GeometryEntry *area = m_areas.findById(id))
            (area->selected ? favourites : others) += 1;
    }
    // The majority decides what the star button will do, and a tie favours adding. Two favourites
    // and one other give false, so a click clears all three; one of each gives true.
    // OnBtnFavourite() reads this property, and the icon shows the state a click will produce.
    const bool make = others >= favourites;
    m_btnFavourite->setProperty("MakeFavorite", make);
    m_btnFavourite->setIcon(QIcon(make ? StarFilled : StarEmpty));
}

// Sends null for an empty selection and stays silent for several rows, so listeners then keep what
// they were last told. The pointer refers to the entry found in m_areas and should not be relied
// on after that entry is removed.
void DiaSelectArea::announceSelection()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.size() > 1)
        return;
    emit SelectionChanged(ids.empty() ? nullptr : m_areas.findById(ids.front()));
}

// Selecting the row emits the table's signal, which updates the controls and listeners. An id
// without a row leaves selection and focus as they are.
void DiaSelectArea::selectRowById(int32_t id)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 1)->data(Qt::UserRole).toInt() == id) {
            m_table->selectRow(row);
            m_table->setFocus();
            return;
        }
    }
}

// Replaces the selection by the rows of these ids. An empty list clears it, and ids without a row
// are ignored.
void DiaSelectArea::selectByIds(const std::vector<int32_t> &ids)
{
    const std::set<int32_t> wanted(ids.begin(), ids.end());
    {
        // Without the blocker the clearing and each added row would trigger the selection handler,
        // and listeners would see passing states. One update after the block replaces them. The
        // highlighting still follows, since the selection model's signals are not blocked.
        const QSignalBlocker blocker(m_table);
        m_table->setUpdatesEnabled(false);
        m_table->clearSelection();
        int first = -1;
        for (int row = 0; row < m_table->rowCount(); ++row) {
            if (!wanted.count(m_table->item(row, 1)->data(Qt::UserRole).toInt()))
                continue;
            // The Rows flag widens the single index to the full row, which selectedIds() needs
            // because it counts complete rows.
            m_table->selectionModel()->select(m_table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            if (first < 0)
                first = row;
        }
        if (first >= 0)
            m_table->scrollToItem(m_table->item(first, 0));
        m_table->setUpdatesEnabled(true);
    }
    enableControls();
    announceSelection();
}

void DiaSelectArea::OnTableSelectionChanged()
{
    enableControls();
    announceSelection();
}

// Receives finished edits of the name column. Changes made while the table is being filled are
// ignored, and so is an edit that leaves the name as it was.
void DiaSelectArea::OnTableitemChanged(QTableWidgetItem *item)
{
    if (!m_tableFilled || !item || item->column() != 2)
        return;
    Tvl::Util::GeometryEntry *area = m_areas.findById(m_table->item(item->row(), 1)->data(Qt::UserRole).toInt());
    if (!area || area->name == item->text())
        return;
    area->name = item->text();
    // The selection is the same but the entry has a new name, so listeners are told again.
    announceSelection();
}

void DiaSelectArea::OnFavouriteClicked(bool)
{
    applyFilter();
}

// A double click on the star works like the star button, so it affects the whole selection and not
// just the row under the mouse.
void DiaSelectArea::CellChangeDbllick(int, int nCol)
{
    if (nCol == 0)
        OnBtnFavourite();
}

void DiaSelectArea::OnBtnFavourite()
{
    // Has to be read before refresh(), which recomputes the property for an empty selection. The
    // selected areas all get this one value; they are not flipped one by one.
    const bool make = m_btnFavourite->property("MakeFavorite").toBool();
    const std::vector<int32_t> ids = selectedIds();
    for (int32_t id : ids) {
        if (Tvl::Util::GeometryEntry *area = m_areas.findById(id))
            area->selected = make;
    }
    refresh();
    selectByIds(ids);
}

void DiaSelectArea::OnBtnRename()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.size() != 1)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // editItem() just opens the editor in the cell. The new name reaches m_areas later,
        // through OnTableitemChanged().
        if (m_table->item(row, 1)->data(Qt::UserRole).toInt() == ids.front())
            m_table->editItem(m_table->item(row, 2));
    }
    announceSelection();
}

void DiaSelectArea::OnBtnDelete()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.empty())
        return;
    // A question is asked only if the active boundary is among the selected areas, and refusing it
    // keeps the other selected areas as well. Resetting the id to 0 stops fillTable() from looking
    // for a boundary to colour.
    if (m_surveyBoundaryId != 0 && std::count(ids.begin(), ids.end(), m_surveyBoundaryId) > 0) {
        if (!ask(tr("You are about to delete the active survey boundary. Continue?")))
            return;
        m_surveyBoundaryId = 0;
    }
    for (int32_t id : ids)
        m_areas.removeById(id);
    m_table->clearSelection();
    refresh();
    emit SelectionChanged(nullptr);
}

void DiaSelectArea::OnRemoveAll()
{
    m_areas.clear();
    refresh();
    emit SelectionChanged(nullptr);
}

void DiaSelectArea::OnBtnInflateDeflate()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.empty())
        return;
    // The dialog gets a copy of the area if exactly one is selected, otherwise an empty entry.
    // Cancelling leaves m_areas untouched.
    Tvl::Util::GeometryEntry pattern;
    if (ids.size() == 1)
        pattern = *m_areas.findById(ids.front());
    DiaInflateArea dialog(pattern, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int method = dialog.method();
    const double amount = dialog.amount();
    for (int32_t id : ids) {
        Tvl::Util::GeometryEntry *area = m_areas.findById(id);
        if (!area)
            continue;
        switch (method) {
        case Deflate:
        case Inflate:
            // Fewer than three points do not enclose a surface, so such lines are skipped. The
            // sign gives the direction: an amount of 2 shrinks with -2 and grows with +2.
            if (area->line.count() >= 3) {
                area->line.offsetPolygon(method == Deflate ? -amount : amount);
                area->line.close();
            }
            break;
        case Reduce: {
            const Tvl::Math::PolyLine3D before = area->line;
            const int64_t n = before.count();
            // The amount is the percentage to remove: 25 on 200 points gives a target of 150. The
            // fraction is cut off, so 75 on 10 points gives 2. At 100 percent the target is 0 and
            // the line is left alone.
            const int64_t target = int64_t((100.0 - amount) * double(n) / 100.0);
            if (target >= 1) {
                area->line.smooth(uint32_t(target));
                // A result with fewer than three points is no polygon any more, so the saved line
                // is put back.
                if (area->line.count() < 3)
                    area->line = before;
            }
            break;
        }
        case EditPoints:
            area->line = dialog.editedPolygon();
            break;
        default:
            break;
        }
    }
    refresh();
    selectByIds(ids);
}

void DiaSelectArea::OnBtnSplit()
{
    const int32_t id = selectedAreaId();
    if (id < 0)
        return;
    DiaSplitArea dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Table and selection are touched only if divide() reports a positive result. The last entry
    // of the collection is then selected.
    if (AreaDivider::divide(m_areas, id, dialog.rows(), dialog.columns(), dialog.mode(), dialog.removeNonOverlapping()) > 0) {
        m_table->clearSelection();
        refresh();
        selectRowById(m_areas.entries().back().id);
    }
}

void DiaSelectArea::OnBtnClone()
{
    const int32_t id = selectedAreaId();
    const Tvl::Util::GeometryEntry *area = m_areas.findById(id);
    // Also covers a selection that is not exactly one row, as the id is then -1.
    if (!area)
        return;
    // Line, name and favourite state are taken from the source; the id for selecting the new row
    // comes from addNew(). The source entry is not read again once the collection has grown.
    Tvl::Util::GeometryEntry clone;
    clone.line = area->line;
    clone.name = QStringLiteral("Cloned from ") + area->name;
    clone.selected = area->selected;
    clone.color = Qt::white;
    const int32_t newId = m_areas.addNew(clone);
    m_table->clearSelection();
    refresh();
    selectRowById(newId);
}

void DiaSelectArea::OnBtnImport()
{
    Tvl::SharedWidgets::DiaImportCad dialog(m_lastCadFile, m_crs, 3, this);
    QSettings settings;
    dialog.setColors(settings.value(QStringLiteral("viewColor/SelectedAreaColor"), QColor(Qt::yellow)).value<QColor>(),
        settings.value(QStringLiteral("viewColor/BackgroundColor"), QColor(Qt::white)).value<QColor>());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Remembered after an accepted import, so the dialog starts from this file the next time it is
    // opened here.
    m_lastCadFile = dialog.fileName();
    std::vector<Tvl::Math::PolyLine3D> lines;
    QStringList names;
    dialog.importObjects(lines, names);
    int added = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Tvl::Util::GeometryEntry area;
        area.line = lines[i];
        area.line.close();
        // There may be fewer names than lines; the lines left over get an empty name.
        area.name = int(i) < names.size() ? names[int(i)] : QString();
        // Imported areas start as favourites and so remain visible while the favourites filter is
        // on.
        area.selected = true;
        area.color = Qt::white;
        m_areas.addNew(area);
        ++added;
    }
    if (added > 0) {
        m_table->clearSelection();
        refresh();
        selectRowById(m_areas.entries().back().id);
    }
}

void DiaSelectArea::OnBtnExport()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.empty())
        return;
    // Read at the time of the export, with yellow as the fallback, so a changed colour setting
    // takes effect without reopening the dialog.
    const QColor pen = QSettings().value(QStringLiteral("viewColor/SelectedAreaColor"), QColor(Qt::yellow)).value<QColor>();
    Tvl::GDALWrapper::PolygonExporter exporter(m_exportFolder, pen, m_crs, this);
    exporter.exportEntries(m_areas, ids, m_lastExportFile, m_lastExportFormat);
}

// Writes one block per area: a header line, a line per point with x, y and z separated by tabs,
// and an empty line. Coordinates have three decimals, so 2.5 becomes 2.500. Ids without an entry
// are left out.
QString DiaSelectArea::clipboardText(const Tvl::Util::TvlGeometryCollection &areas, const std::vector<int32_t> &ids)
{
    QString text;
    for (int32_t id : ids) {
        const Tvl::Util::GeometryEntry *area = areas.findById(id);
        if (!area)
            continue;
        text += QStringLiteral("Description: %1\tID:%2\tNumber of Points:%3\n")
                    .arg(area->name)
                    .arg(area->id)
                    .arg(area->line.count());
        for (const Tvl::Math::Point3D &p : area->line.points())
            text += QStringLiteral("%1\t%2\t%3\n")
                        .arg(QString::number(p.x, 'f', 3), QString::number(p.y, 'f', 3), QString::number(p.z, 'f', 3));
        text += QLatin1Char('\n');
    }
    return text;
}

void DiaSelectArea::OnBtnCopyToClipBoard()
{
    const std::vector<int32_t> ids = selectedIds();
    if (ids.empty())
        return;
    QApplication::clipboard()->setText(clipboardText(m_areas, ids));
    m_prompt->inform(QMessageBox::Information, QStringLiteral("Sweldra"),
        tr("Exported to Clipboard successfully\n"));
}

// Sorts the collection, not the table, so the new order lasts through later rebuilds. The refresh
// drops the selection without a signal, hence the explicit announcement afterwards.
void DiaSelectArea::OnSortByName()
{
    m_areas.sortByName();
    refresh();
    announceSelection();
}

void DiaSelectArea::OnSortByNumber()
{
    m_areas.sortByNumber();
    refresh();
    announceSelection();
}

void DiaSelectArea::OnSortByTime()
{
    m_areas.sortByTime(true);
    refresh();
    announceSelection();
}

void DiaSelectArea::OnSelectAll()
{
    m_table->selectAll();
    m_table->setFocus();
}

void DiaSelectArea::OnSelectNone()
{
    // The table's own signal updates the controls here, since nothing blocks it.
    m_table->clearSelection();
}

// Goes through the entries instead of the rows. Without a favourite the list is empty and
// selectByIds() clears the selection.
void DiaSelectArea::OnSelectFavourites()
{
    std::vector<int32_t> ids;
    for (const auto &area : m_areas.entries()) {
        if (area.selected)
            ids.push_back(area.id);
    }
    selectByIds(ids);
}

void DiaSelectArea::OnSelectNonFavourites()
{
    std::vector<int32_t> ids;
    for (const auto &area : m_areas.entries()) {
        if (!area.selected)
            ids.push_back(area.id);
    }
    selectByIds(ids);
}

void DiaSelectArea::OnInvertSelection()
{
    {
        const QSignalBlocker blocker(m_table);
        // Spans the first to the last cell, so toggling affects complete rows: with rows 0 and 2
        // of four selected, rows 1 and 3 are selected afterwards. In an empty table the corner
        // indexes are invalid and nothing is toggled.
        QItemSelection all(m_table->model()->index(0, 0),
            m_table->model()->index(m_table->rowCount() - 1, m_table->columnCount() - 1));
        m_table->selectionModel()->select(all, QItemSelectionModel::Toggle);
    }
    // Called directly because the blocker held back the signal that would otherwise lead here.
    enableControls();
    announceSelection();
}

void DiaSelectArea::OnSelectAdvanced()
{
    DiaSelAreaAdvancedSelection dialog(m_areas, selectedAreaId(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The id comes from the dialog and may match no entry; the present selection is then kept.
    if (!m_areas.findById(dialog.areaId()))
        return;
    selectByIds(AreaOverlapSelection::select(m_areas, dialog.areaId(), dialog.overlapPercent()));
}

// Refuses to close while there are more non-favourites than MaxNonFavourites; exactly that many is
// still accepted. A refusal returns before anything is written to the settings.
void DiaSelectArea::accept()
{
    const size_t others = m_areas.countUnselected();
    if (others > size_t(MaxNonFavourites)) {
        QMessageBox::critical(this, QString(),
            QStringLiteral("There are more (%1) then %2 non-favorite areas.\nThis is not allowed. Please make some "
                           "of them favorite or remove them.")
                .arg(others)
                .arg(MaxNonFavourites));
        return;
    }
    QSettings settings;
    settings.setValue(Group + QStringLiteral("geometry"), saveGeometry());
    settings.setValue(Group + QStringLiteral("cbFavorite"), m_cbFavourite->isChecked());
    settings.setValue(Group + QStringLiteral("LastExportedFormat"), m_lastExportFormat);
    QDialog::accept();
}

// Closes without storing window geometry, filter state or export format, so the values of the last
// accepted dialog remain.
void DiaSelectArea::reject()
{
    QDialog::reject();
}
