/*
 * Shows a collection's geo-locators in a table and turns buttons, menus and double clicks into
 * edits, zoom requests and load requests. User actions change m_collection, the widget's own copy,
 * or go straight to GeoLocHandling; a changed copy is handed over through setCollection with a
 * flag naming the kind of change. Changes reported by the collection wrapper arrive in onChanged,
 * which fetches a new copy and brings the table into line. Table selection and collection
 * selection mirror each other, so the table's selection signal is cut or blocked while code sets
 * it.
 */
#include "planning/widgets/WidgetGeoLoc.h"

#include "planning/geolocators/IGLManagement.h"
#include "planning/widgets/DiaEditGeoLoc.h"
#include "planning/widgets/DiaGLSetup.h"
#include "planning/widgets/GeoLocHandling.h"
#include "planning/widgets/MyModel.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/buttons/QDropDownToolButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace Tvl::AppWidgets {

namespace {

// The text serves as fallback: with Qt's default icon-only style a tool button draws its text when
// it has no icon. An empty icon path therefore leaves the icon unset. The parent owns the button.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &icon,
    const QString &toolTip, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setToolTip(toolTip);
    button->setText(text);
    return button;
}

// The menu owns the returned action, so callers only connect it and need not keep the pointer.
QAction *addEntry(QMenu *menu, const QString &icon, const QString &text)
{
    return icon.isEmpty() ? menu->addAction(text) : menu->addAction(QIcon(icon), text);
}

} // namespace

// The order of steps matters. The form must exist before the model can be parented to m_table, and
// the model must be set before the selection model is connected, because a view without a model
// has no selection model and setModel brings a new one.
WidgetGeoLoc::WidgetGeoLoc(IGLManagement *access, QWidget *parent)
    : QWidget(parent)
    , m_access(access)
    , m_handling(std::make_unique<GeoLocHandling>(access, this))
{
    m_model = std::make_unique<MyModel>(
        m_collection, m_handling->setup().viewInListItems(), m_handling->metaDefinitions());
    buildForm();
    m_model->setParent(m_table);
    Util::keepSelectionColors(m_table);
    GL::GLCollectionWrapper *wrapper = access->collectionWrapper();
    // From here on, changes made elsewhere reach the widget; the first copy is fetched by hand
    // just below, as no signal announces the state that already exists.
    connect(wrapper, &GL::GLCollectionWrapper::changed, this, &WidgetGeoLoc::onChanged);
    connect(wrapper, &GL::GLCollectionWrapper::changedSetup, this, &WidgetGeoLoc::onChangedSetup);
    m_collection = m_handling->collection();
    m_table->setModel(m_model.get());
    // The connection is kept because syncSelection cuts it while it sets the selection by code and
    // then makes it anew.
    m_selectionConnection = connect(m_table->selectionModel(),
        &QItemSelectionModel::selectionChanged, this, &WidgetGeoLoc::onTableSelection);
    connect(m_add, &QToolButton::clicked, this, &WidgetGeoLoc::onAdd);
    connect(m_edit, &QToolButton::clicked, this, &WidgetGeoLoc::editFirstSelected);
    connect(m_zoom, &QToolButton::clicked, this, &WidgetGeoLoc::zoomToSelection);
    connect(m_remove, &QToolButton::clicked, this, [this] { m_handling->removeGeoLocators(); });
    connect(m_loadInspectionArea, &QToolButton::clicked, this, &WidgetGeoLoc::loadInspectionArea);
    connect(m_setup, &QToolButton::clicked, this, &WidgetGeoLoc::openSetup);
    connect(m_model.get(), &MyModel::rowEdited, this, &WidgetGeoLoc::onRowEdited);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &) {
        if (QApplication::keyboardModifiers() & Qt::AltModifier)
            editFirstSelected();
        else
            zoomToSelection();
    });
    // Sets the visibility of buttons made in buildForm, so it cannot run before that.
    rebuildMenus(access);
    // A table that has just got its model has no selected rows, so the buttons that need a
    // selection start disabled.
    setButtonStates(0);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

WidgetGeoLoc::~WidgetGeoLoc()
{
    // The table owns the model through its parent; the model goes first.
    m_table->setModel(nullptr);
    // The child widgets go only in the base class destructor, so m_table is still alive here and
    // can give the model up. Without a parent the model has m_model as its one owner, and the
    // reset is its only deletion.
    m_model->setParent(nullptr);
    m_model.reset();
}

void WidgetGeoLoc::buildForm()
{
    setObjectName(QStringLiteral("widgetGeoLoc"));
    resize(506, 324);
    setWindowTitle(tr("Geo Locators"));
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto *group = new QGroupBox(tr("Geo Locators"), this);
    group->setObjectName(QStringLiteral("gbGeoLoc"));
    outer->addWidget(group, 0, 0);
    auto *grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_table = new QTableView(group);
    m_table->setObjectName(QStringLiteral("tableGeoLoc"));
    // With the edit triggers off, a double click opens no cell editor and is free for zooming, or
    // for the edit dialog when Alt is held.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows matter beyond the looks: selectedRows asks Qt for rows in which every column is
    // selected, so single selected cells would not count.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    m_table->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(m_table, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(3);
    m_add = toolButton(group, "btnAdd", QStringLiteral(":/Resources/GeoMarkerNew.png"),
        tr("Add Geo Locator Manually"), QStringLiteral("+"));
    m_edit = toolButton(group, "btnEdit", QStringLiteral(":/Resources/GeoLocatorProperties.png"),
        tr("View/Edit  Geo Locator"), QStringLiteral("..."));
    m_zoom = toolButton(group, "btnZoom", QStringLiteral(":/Resources/zoom-3.png"),
        tr("Zoom To Geo Locator(s)"), QStringLiteral("+"));
    m_remove = toolButton(group, "btnRemove", QStringLiteral(":/Resources/dialog-close.png"),
        tr("Remove Geo Locator(s)"), QStringLiteral("X"));
    m_loadInspectionArea = toolButton(group, "btnLoadInspectionArea",
        QStringLiteral(":/Resources/InspectionAreaLoad.png"),
        tr("Load Inspection Area Around Geo Locator"), QString());
    m_tools = new Widgets::QDropDownToolButton(group);
    m_tools->setObjectName(QStringLiteral("btnTools"));
    m_tools->setIcon(QIcon(QStringLiteral(":/images/GeoMarker.png")));
    m_tools->setToolTip(tr("Tools"));
    m_tools->setText(QStringLiteral("T"));
    m_selectionTools = new Widgets::QDropDownToolButton(group);
    m_selectionTools->setObjectName(QStringLiteral("btnSelTools"));
    m_selectionTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_selectionTools->setShowText(true);
    m_selectionTools->setToolTip(tr("Tools"));
    m_selectionTools->setText(tr("Show All"));
    m_setup = toolButton(group, "btnSetup", QStringLiteral(":/Resources/system-settings.png"),
        tr("Setup how the Geo Locators are displayed and used"), QStringLiteral("+"));
    // The element type is spelled out because the pointers have different classes, from which a
    // plain braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *> {m_add, m_edit, m_zoom, m_remove,
             m_loadInspectionArea, m_tools, m_selectionTools})
        row->addWidget(w);
    // The stretch takes the spare width and so keeps the setup button at the right end, apart from
    // the others.
    row->addStretch();
    row->addWidget(m_setup);
    grid->addLayout(row, 1, 0);
}

// What the host offers is asked once, while the menus are built, so a host whose grids, areas or
// view come or go has to call this again. The argument decides only which entries and buttons
// appear; the entries themselves act through m_handling, which was made with the host given to the
// constructor.
void WidgetGeoLoc::rebuildMenus(IGLManagement *access)
{
    buildToolsMenu(access);
    buildSelectionMenu();
    m_zoom->setVisible(access->hasView());
    m_loadInspectionArea->setVisible(access->hasView());
}

void WidgetGeoLoc::buildToolsMenu(IGLManagement *access)
{
    auto *menu = new QMenu(this);
    // The lambdas keep this plain pointer. It stays good because m_handling is set in the
    // constructor and not replaced afterwards.
    GeoLocHandling *h = m_handling.get();
    // Becomes true once an import that depends on the host has been added. Without one the
    // separator is left out, as it would otherwise be the first thing in the menu.
    bool sources = false;
    if (access->gridHoles()) {
        connect(addEntry(menu, QStringLiteral(":/Resources/go-down-7.png"), tr("Import Grid Holes")),
            &QAction::triggered, this, [h] { h->importGridHoles(); });
        sources = true;
    }
    if (access->gridFeatureMarkers()) {
        connect(addEntry(menu, QStringLiteral(":/Resources/GridFeatureMarker.png"),
                    tr("Import Grid Features Markers")),
            &QAction::triggered, this, [h] { h->importGridFeatureMarkers(); });
        sources = true;
    }
    if (access->selectedAreas()) {
        // Runs twice, first for all areas and then for the favourites. The choice travels with the
        // action as a property and is read back when the entry is triggered.
        for (const bool favourites : {false, true}) {
            QAction *entry = addEntry(menu,
                favourites ? QStringLiteral(":/Resources/StarFilled.png")
                           : QStringLiteral(":/Resources/StarEmpty.png"),
                favourites ? tr("Import Selected Areas (Favorites)")
                           : tr("Import Selected Areas (All)"));
            entry->setProperty("FavoritesOnly", favourites);
            connect(entry, &QAction::triggered, this, [h, entry] {
                h->importSelectedAreas(entry->property("FavoritesOnly").toBool());
            });
        }
        sources = true;
    }
    if (sources)
        menu->addSeparator();
    connect(addEntry(menu, QStringLiteral(":/Resources/go-down.png"), tr("Import ASCII File...")),
        &QAction::triggered, this, [h] { h->importAscii(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/ImportCad.png"), tr("Import CAD File...")),
        &QAction::triggered, this, [h] { h->importCad(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/Ampleth.png"),
                tr("Import Tarvelin SVP Collection...")),
        &QAction::triggered, this, [h] { h->importSvpCollection(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/Velmora.png"),
                tr("Import Trajectory Edits...")),
        &QAction::triggered, this, [h] { h->importTrajectory(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/Wiz.png"), tr("Import From SonarWiz...")),
        &QAction::triggered, this, [h] { h->importSonarWizContacts(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/document-open-folder.png"),
                tr("Import From Other Project...")),
        &QAction::triggered, this, [h] { h->importCsv(); });
    menu->addSeparator();
    connect(addEntry(menu, QStringLiteral(":/Resources/go-up.png"), tr("Export to ASCII File...")),
        &QAction::triggered, this, [h] { h->exportAscii(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/ExportCad.png"),
                tr("Export All to CAD File...")),
        &QAction::triggered, this, [h] { h->exportCad(); });
    menu->addSeparator();
    // Only the heights taken from a grid depend on the host; entering them by hand is offered in
    // any case.
    if (access->meanGrid()) {
        connect(addEntry(menu, QStringLiteral(":/Resources/arrow-up-double-mean.png"),
                    tr("Load Heights From Grid Mean")),
            &QAction::triggered, this, [h] { h->loadHeightsFromGrid(); });
    }
    connect(addEntry(menu, QStringLiteral(":/Resources/accessories-text-editor-3.png"),
                tr("Load Heights Manually...")),
        &QAction::triggered, this, [h] { h->loadHeightsManually(); });
    connect(addEntry(menu, QStringLiteral(":/Resources/Line.png"), tr("Recalculate Line Offsets")),
        &QAction::triggered, this, [h] { h->recalculateLineOffsets(); });
    m_tools->setDropDownMenu(menu);
}

// Takes the result of an operation that has already run on m_collection. When the operation
// reports no change, such as Show All with everything visible, nothing is handed on.
void WidgetGeoLoc::applyFlags(bool changed, int flags)
{
    if (changed)
        m_handling->setCollection(m_collection, flags);
}

void WidgetGeoLoc::buildSelectionMenu()
{
    auto *menu = new QMenu(this);
    // The operation is a member function pointer that is applied to m_collection when the entry is
    // triggered, so it works on the copy held at that time. The inner lambda captures operation
    // and flags by value, since both are gone once this function has returned.
    const auto entry = [&](const QString &text, bool (GL::GeoLocCollection::*operation)(),
                           int flags) {
        connect(menu->addAction(text), &QAction::triggered, this,
            [this, operation, flags] { applyFlags((m_collection.*operation)(), flags); });
    };
    entry(tr("Show All"), &GL::GeoLocCollection::showAll, GL::GLVisibilityChanged);
    entry(tr("Hide All"), &GL::GeoLocCollection::hideAll, GL::GLVisibilityChanged);
    menu->addSeparator();
    entry(tr("Show Selected"), &GL::GeoLocCollection::showSelected, GL::GLVisibilityChanged);
    entry(tr("Hide Selected"), &GL::GeoLocCollection::hideSelected, GL::GLVisibilityChanged);
    menu->addSeparator();
    entry(tr("Select All"), &GL::GeoLocCollection::selectAll, GL::GLSelectionChanged);
    entry(tr("Select None"), &GL::GeoLocCollection::clearSelection, GL::GLSelectionChanged);
    // Goes straight to the handling object instead of through applyFlags, so a resulting selection
    // reaches this widget only when the wrapper reports it to onChanged.
    connect(menu->addAction(tr("Select Advanced...")), &QAction::triggered, this,
        [this] { m_handling->selectAdvanced(); });
    m_selectionTools->setDropDownMenu(menu);
}

// Rows come in the order of the selection model, which Qt does not sort, so the front one need not
// be the topmost in the table. Callers that act on a single row take this front one.
QVector<int> WidgetGeoLoc::selectedRows() const
{
    QVector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(0))
        rows.append(index.row());
    return rows;
}

// Editing needs exactly one row, the other actions at least one. The context menu copies its
// enabled states from these buttons, so a new rule belongs here.
void WidgetGeoLoc::setButtonStates(int selected)
{
    m_zoom->setEnabled(selected > 0);
    m_remove->setEnabled(selected > 0);
    m_loadInspectionArea->setEnabled(selected > 0);
    m_edit->setEnabled(selected == 1);
}

// Replaces the whole selection in the collection instead of applying the difference the signal
// carries, so the two cannot drift apart.
void WidgetGeoLoc::onTableSelection()
{
    const QVector<int> rows = selectedRows();
    m_collection.setSelection(rows);
    m_handling->setCollection(m_collection, GL::GLSelectionChanged);
    setButtonStates(rows.size());
}

// Sets the table's selection from the collection. Rows have to be ascending, because neighbours
// are joined into ranges; a repeated row has distance 0 and simply stays in its range. The buttons
// are not touched here, since onTableSelection is disconnected meanwhile.
void WidgetGeoLoc::syncSelection(const QVector<int> &rows)
{
    // Ends the round trip when the widget's own selection change comes back through onChanged, and
    // spares the table a needless scroll.
    if (selectedRows() == rows)
        return;
    // Otherwise clearSelection would run onTableSelection at once, which would store an empty
    // selection in m_collection and hand it on before the new rows are selected.
    disconnect(m_selectionConnection);
    QItemSelectionModel *selection = m_table->selectionModel();
    selection->clearSelection();
    if (!rows.isEmpty()) {
        // Ranges reach to the last column, since a partly selected row would be missing from
        // selectedRows.
        const int lastColumn = m_model->columnCount() - 1;
        QItemSelection ranges;
        int first = rows.front();
        int previous = first;
        const auto close = [&](int last) {
            ranges.select(m_model->index(first, 0), m_model->index(last, lastColumn));
        };
        for (int i = 1; i < rows.size(); ++i) {
            // Rows 2, 3, 4, 7, 8 give two ranges: 7 - 4 = 3 closes 2 to 4 and starts a new one at
            // 7, and the close after the loop adds 7 to 8.
            if (rows[i] - previous >= 2) {
                close(previous);
                first = rows[i];
            }
            previous = rows[i];
        }
        // The last range is still open when the loop ends; for a single row it is the only one.
        close(previous);
        selection->select(ranges, QItemSelectionModel::Select);
        m_table->scrollTo(m_model->index(rows.front(), 0));
    }
    m_selectionConnection = connect(
        selection, &QItemSelectionModel::selectionChanged, this, &WidgetGeoLoc::onTableSelection);
}

void WidgetGeoLoc::refresh()
{
    // Whatever the reset does to the table's selection must not reach onTableSelection, which
    // would write it into m_collection. The collection's selection stays as it was, and
    // syncSelection puts it back into the table.
    const QSignalBlocker selectionBlocker(m_table->selectionModel());
    const QSignalBlocker tableBlocker(m_table);
    m_model->reset();
    syncSelection(m_collection.selectedIndices());
}

// Compares for equality and does not test bits, so a selection change combined with any other kind
// takes the full refresh. The copy is fetched before either path, as both read the selection from
// m_collection.
void WidgetGeoLoc::onChanged(int change)
{
    if (change == GL::GLNoChange)
        return;
    m_collection = m_handling->collection();
    if (change == GL::GLSelectionChanged)
        syncSelection(m_collection.selectedIndices());
    else
        refresh();
    // Needed here because syncSelection works without onTableSelection, which sets the button
    // states when the user selects.
    setButtonStates(m_collection.selectedIndices().size());
}

void WidgetGeoLoc::onChangedSetup()
{
    // Passes false where openSetup passes true: this setup comes from the wrapper, the other one
    // was just accepted by the user.
    m_handling->setSetup(m_access->collectionWrapper()->getSetup(), false);
    refresh();
}

// The row is not used, as the whole collection is handed on. No cell value is copied here either,
// so m_collection must already hold the edit when the signal arrives.
void WidgetGeoLoc::onRowEdited(int, bool visibility)
{
    m_handling->setCollection(
        m_collection, visibility ? GL::GLVisibilityChanged : GL::GLDataChanged);
}

// With a current position from the host the new locator gets that point and the text delivered
// with it. Otherwise the first selected row is cloned, and -1 is passed when nothing is selected.
void WidgetGeoLoc::onAdd()
{
    if (m_access->hasCurrentPosition()) {
        Math::Point3D position;
        QString text;
        m_access->currentPosition(position, text);
        GL::GeoLocator templ;
        templ.setShape(position);
        m_handling->addGeoLocator(templ, true, text);
        return;
    }
    const QVector<int> rows = selectedRows();
    m_handling->cloneGeoLocator(rows.isEmpty() ? -1 : rows.front());
}

void WidgetGeoLoc::editFirstSelected()
{
    const QVector<int> rows = selectedRows();
    if (!rows.isEmpty())
        editRow(rows.front());
}

// The dialog edits a locator of its own, so cancelling leaves m_collection untouched.
void WidgetGeoLoc::editRow(int row)
{
    const GL::GeoLocator *held = m_collection.itemAt(row);
    if (!held)
        return;
    DiaEditGeoLoc dialog(*held, false, QString(), this);
    dialog.setGeoLocator(true, &m_handling->setup(), &m_handling->metaDefinitions());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const GL::GeoLocator edited = dialog.getGeoLocator();
    // Looked up again because exec runs an event loop: onChanged may have replaced m_collection
    // meanwhile, which can leave the earlier pointer dangling or the row beyond the end.
    GL::GeoLocator *target = m_collection.itemAt(row);
    if (!target)
        return;
    // Whatever the dialog changed counts as data, so that the host keeps it at once.
    if (target->compare(edited) != GL::GLNoChange) {
        *target = edited;
        m_handling->setCollection(m_collection, GL::GLDataChanged);
    }
}

// Joins the points of all selected locators into one line only to get a common bounding rectangle.
void WidgetGeoLoc::zoomToSelection()
{
    const QVector<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    Math::PolyLine3D all;
    for (const int row : rows) {
        if (const GL::GeoLocator *g = m_collection.itemAt(row))
            all.append(g->shape());
    }
    Math::Rect2D rect = all.boundingRect();
    // Only an extent of zero in both directions, as with a single point, gets the default size.
    // Points at (100, 200) and (100, 260) have width 0 but height 60, so they keep their own
    // rectangle.
    if (rect.right - rect.left == 0.0 && rect.top - rect.bottom == 0.0) {
        const QSizeF size = m_handling->defaultZoomSize();
        rect.shrink(-size.width(), -size.height());
    }
    // A negative percentage enlarges the rectangle, which leaves a margin around the outermost
    // points.
    rect.shrinkPercent(-10);
    emit zoomRequest(rect);
}

// The request carries one position, so with several rows selected only the first in selection
// order counts.
void WidgetGeoLoc::loadInspectionArea()
{
    const QVector<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    if (const GL::GeoLocator *g = m_collection.itemAt(rows.front()))
        emit loadRequest(g->position());
}

// A cancelled dialog changes nothing, as the setup is handed on only after OK.
void WidgetGeoLoc::openSetup()
{
    DiaGLSetup dialog(m_access->collectionWrapper()->getSetup(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_handling->setSetup(dialog.setup(), true);
}

void WidgetGeoLoc::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns while the menu is still open, so the menu cannot be a local object. It lives
    // until the next request replaces it; on the first one the pointer is null and the delete does
    // nothing.
    delete m_contextMenu;
    m_contextMenu = new QMenu(this);
    QAction *edit = m_contextMenu->addAction(
        QIcon(QStringLiteral(":/Resources/GeoLocatorProperties.png")), tr("Edit Geo Locator"));
    edit->setEnabled(m_edit->isEnabled());
    connect(edit, &QAction::triggered, this, &WidgetGeoLoc::editFirstSelected);
    QAction *remove = m_contextMenu->addAction(
        QIcon(QStringLiteral(":/Resources/dialog-close.png")), tr("Remove Geo Locator(s)"));
    remove->setEnabled(m_remove->isEnabled());
    connect(remove, &QAction::triggered, this, [this] { m_handling->removeGeoLocators(); });
    QAction *zoom = m_contextMenu->addAction(
        QIcon(QStringLiteral(":/Resources/zoom-3.png")), tr("Zoom To Geo Locator"));
    zoom->setEnabled(m_zoom->isEnabled());
    connect(zoom, &QAction::triggered, this, &WidgetGeoLoc::zoomToSelection);
    QAction *load = m_contextMenu->addAction(
        QIcon(QStringLiteral(":/Resources/InspectionAreaLoad.png")), tr("Load Inspection Area"));
    // Loading and zooming have the same condition in setButtonStates, at least one selected row,
    // so the zoom button's state serves for both.
    load->setEnabled(m_zoom->isEnabled());
    connect(load, &QAction::triggered, this, &WidgetGeoLoc::loadInspectionArea);
    m_contextMenu->addSeparator();
    connect(m_contextMenu->addAction(
                QIcon(QStringLiteral(":/Resources/system-settings.png")), tr("Setup...")),
        &QAction::triggered, this, &WidgetGeoLoc::openSetup);
    m_contextMenu->popup(event->globalPos());
}

} // namespace Tvl::AppWidgets
