/*
 * Shows live values of survey items in a grid of two-part labels and lets the operator choose the
 * items and the layout. The survey configuration yields the raw and result items, the settings or
 * dialogs yield m_cells, and relayout turns m_cells into labels and into m_index, which maps an
 * item to the positions of its cells. Incoming data goes through m_index straight to the labels
 * and never into m_cells. Since m_index holds positions in m_cells, it must be rebuilt after any
 * change to that list and before the next data is shown. Items must be known before settings are
 * loaded, because saved cells are matched against them.
 */
#include "displays/numerical/NumericalWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/IData.h"
#include "data/ItemValueIterator.h"
#include "decode/formats/Formatter.h"
#include "displaybase/ToolBarActions.h"
#include "displays/numerical/DiaItemProperties.h"
#include "displays/numerical/DiaSelectItems.h"
#include "displays/numerical/DiaViewProperties.h"
#include "displays/numerical/DuoLabel.h"
#include "displays/numerical/DuoLabelGrid.h"
#include "surveyconfig/ItemCreator.h"
#include "util/NumberText.h"
#include "util/TimeConversion.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QScrollArea>
#include <QToolBar>

#include <algorithm>

namespace Display {

using namespace NumericalCells;

namespace {

// Data of other kinds is passed over before its values are walked: 105 is shown, 110 is not.
bool isShownKind(qint32 kind)
{
    return (kind >= 100 && kind <= 109) || kind == 503 || kind == 506;
}

// Converted to UTC so that the text does not depend on the time zone of the computer. The date is
// left out.
QString clockText(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toUTC().toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

NumericalWidget::NumericalWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    // The grid has to exist before anything else runs, as the other methods use m_grid without a
    // check. Items and cells come later, with initialise.
    buildForm();
}

NumericalWidget::~NumericalWidget() = default;

void NumericalWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NumericalWidget"));
    resize(511, 511);
    setWindowTitle(tr("Numerical"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/DisplayNumerical.png")));

    m_actionSetup = new QAction(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")),
        tr("Setup"), this);
    m_actionSetup->setObjectName(QStringLiteral("actionSetup"));
    m_actionSetup->setToolTip(tr("Setup display"));
    m_actionSelectItems
        = new QAction(QIcon(QStringLiteral(":/Orvix/Resources/Plus.png")), tr("Select Items"), this);
    m_actionSelectItems->setObjectName(QStringLiteral("actionSelectItems"));
    m_actionSelectItems->setToolTip(tr("Select items to display"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *outer = new QGridLayout(central);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 511, 459);
    auto *inner = new QGridLayout(contents);
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setContentsMargins(0, 0, 0, 0);
    m_grid = new DuoLabelGrid(contents);
    m_grid->setObjectName(QStringLiteral("lbGrid"));
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    inner->addWidget(m_grid, 0, 0);
    scroll->setWidget(contents);
    outer->addWidget(scroll, 0, 0);
    setCentralWidget(central);

    QToolBar *toolBar = addDisplayToolBar(this);
    toolBar->addAction(m_actionSetup);
    toolBar->addAction(m_actionSelectItems);

    connect(m_actionSetup, &QAction::triggered, this, &NumericalWidget::onSetupDisplay);
    connect(m_actionSelectItems, &QAction::triggered, this, &NumericalWidget::onSelectItems);
    connect(m_grid, &DuoLabelGrid::labelDblClicked, this, &NumericalWidget::onEditItemProperties);
}

// The order matters: setSettings looks up saved cells in the item lists that applyConfiguration
// fills. The result of applyConfiguration can be ignored, as relayout follows in any case.
void NumericalWidget::initialise(const DisplayInit &init)
{
    applyConfiguration(init.configuration);
    setSettings(init.settings);
    m_grid->setBackgroundColor(init.globalSettings.BackgroundColor);
    relayout();
    if (formatter())
        connect(formatter().get(), &Tvl::OrvixShared::ItFmt::Formatter::formatChanged, this,
            &NumericalWidget::redrawValues);
}

// Writes the remembered data again in the newly chosen format, without waiting for new messages.
void NumericalWidget::redrawValues()
{
    // Collected first because updateFromDataItem writes to the entries while it runs. A data item
    // that fills several entries is listed several times; once its entries are marked as updated,
    // the repeats change nothing.
    std::vector<Tvl::Data::IData_Ptr> shown;
    for (auto &entry : m_index) {
        entry.second.updated = false;
        if (entry.second.shown)
            shown.push_back(entry.second.shown);
    }
    for (const Tvl::Data::IData_Ptr &item : shown)
        updateFromDataItem(item);
}

void NumericalWidget::onSurveyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // A new layout sets the measured values back to "---", so it is done only when cells really
    // changed.
    if (applyConfiguration(configuration))
        relayout();
}

void NumericalWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    // Other global settings do not matter here, and an early return keeps the shown values from
    // being blanked by relayout.
    if (settings.BackgroundColor == m_grid->backgroundColor())
        return;
    m_grid->setBackgroundColor(settings.BackgroundColor);
    relayout();
}

// Answers whether m_cells changed, not whether the configuration did. While initialise runs for a
// new widget the list is still empty, so the answer is false.
bool NumericalWidget::applyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // m_configured makes the first configuration go through even if it equals a default
    // constructed one.
    if (m_configured && m_configuration.compareChanges(configuration) == 0)
        return false;
    m_configuration = configuration;
    m_configured = true;
    const bool latency = configuration.clockSettings.syncMode != 0;
    Tvl::SurveyConfig::ItemCreator creator(m_configuration);
    Items raw = creator.createRawDataItems();
    Items result = creator.createResultItems(true, true, true, true);
    // A configuration can change in ways that leave items and latency alone; the cells are then
    // left as they are.
    if (sameItems(raw, m_rawItems) && sameItems(result, m_resultItems) && latency == m_latency)
        return false;
    m_rawItems = std::move(raw);
    m_resultItems = std::move(result);
    m_latency = latency;
    // Both lists are offered whatever the layout, since a user layout may mix raw and result
    // items.
    Items items = m_resultItems;
    items.insert(items.end(), m_rawItems.begin(), m_rawItems.end());
    return updateCellItems(m_cells, items, m_latency);
}

// Raw items come first, so findByTypedKey would pick the raw one if a key stood in both lists.
Items NumericalWidget::allItems() const
{
    Items items = m_rawItems;
    items.insert(items.end(), m_resultItems.begin(), m_resultItems.end());
    return items;
}

// The measured values are not saved: they are written to the labels only, and the cells keep their
// placeholder text.
QVariantMap NumericalWidget::getSettings() const
{
    QVariantMap map;
    map[QStringLiteral("LayoutMode")] = m_mode;
    map[QStringLiteral("DefaultFont")] = m_grid->defaultFont();
    saveCells(m_cells, map);
    return map;
}

// Replaces the cells but touches neither labels nor m_index, so relayout must follow, as it does
// in initialise.
void NumericalWidget::setSettings(const QVariantMap &settings)
{
    m_cells.clear();
    const QVariant font = settings.value(QStringLiteral("DefaultFont"));
    QFont defaultFont = QApplication::font();
    // The font may be stored as a font or as its text form. With neither, the application font is
    // used.
    if (font.userType() == QMetaType::QFont)
        defaultFont = font.value<QFont>();
    else if (font.canConvert<QString>())
        defaultFont.fromString(font.toString());
    m_grid->setDefaultFont(defaultFont);
    // The presence of this key tells saved settings from a first start, which gets the full raw
    // table. A saved layout without cells therefore stays empty.
    if (settings.contains(QStringLiteral("LayoutMode"))) {
        const int mode = settings.value(QStringLiteral("LayoutMode")).toInt();
        // An unknown layout is read as the raw table; its cells still load.
        m_mode = (mode >= TableRawData && mode <= UserDefined) ? mode : TableRawData;
        m_cells = loadCells(settings, allItems(), m_grid->defaultFont());
    } else {
        m_mode = TableRawData;
        m_cells = buildTable(m_rawItems, true, true);
    }
}

// Only fills m_cells; the caller lays out. The result table has no latency column, and the raw
// table has one only while m_latency is set.
void NumericalWidget::resetLayout(int mode)
{
    switch (mode) {
    case TableRawData:
        m_cells = buildTable(m_rawItems, m_latency, true);
        break;
    case TableResultData:
        m_cells = buildTable(m_resultItems, false, true);
        break;
    default:
        m_cells = userDefinedDefaults(m_rawItems);
        break;
    }
}

// Makes index, grid size and labels agree with m_cells. Measured values start again at "---" and
// the remembered data is dropped with the old index.
void NumericalWidget::relayout()
{
    rebuildValueIndex();
    int rows = 0;
    int columns = 0;
    for (const sNumericalItem &cell : m_cells) {
        // Positions count from 0, so a last cell at row 2, column 4 needs 3 rows and 5 columns. No
        // cells give a grid of 0 by 0.
        rows = std::max(rows, cell.row + 1);
        columns = std::max(columns, cell.column + 1);
    }
    // Cells come bounded from loadCells; the dialogs keep within the same bounds.
    m_grid->setGridSize(std::min(rows, maxRowOrColumn + 1), std::min(columns, maxRowOrColumn + 1));
    for (const sNumericalItem &cell : m_cells) {
        DuoLabel *label = m_grid->labelAt(cell.row, cell.column);
        // The grid size is capped, so a cell may lie outside it and have no label.
        if (!label)
            continue;
        // Codes above 0 are measured or timed values. Names and headers, at 0 and below, keep
        // their stored text. The placeholder goes into a copy so that m_cells stays unchanged.
        if (cell.subItem > 0) {
            sDuoLabelPart value = cell.value;
            value.text = QStringLiteral("---");
            label->applyCell(cell.label, value);
        } else {
            label->applyCell(cell.label, cell.value);
        }
    }
    updateGeometry();
    update();
}

void NumericalWidget::rebuildValueIndex()
{
    m_index.clear();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const sNumericalItem &cell = m_cells[i];
        // Negative codes are headers, which receive no data.
        if (cell.subItem < 0)
            continue;
        // Cells of one item share an entry: a table row with latency is one entry with five
        // positions, from name to latency.
        m_index[IndexKey(cell.item.key(), cell.item.itemType)].cells.push_back(i);
    }
}

// Updates each indexed item at most once per batch and stops early when all have been served. The
// flags must be cleared first, or items from the previous batch would be skipped.
void NumericalWidget::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages)
{
    for (auto &entry : m_index)
        entry.second.updated = false;
    size_t updated = 0;
    // Newest first: the first value of an item in the batch is its newest.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (isShownKind(it->dataKind()) && it->data())
            updated += size_t(updateFromDataItem(it->data()));
        // Counts entries, not cells: with three items indexed, the walk ends as soon as three have
        // their value, however many older messages remain.
        if (updated >= m_index.size())
            break;
    }
}

// Returns the number of index entries filled. The pointer must not be null, which both callers
// check, and the updated flags decide which entries still accept a value.
int NumericalWidget::updateFromDataItem(const Tvl::Data::IData_Ptr &shown)
{
    const Tvl::Data::IData &item = *shown;
    int updated = 0;
    Tvl::Data::ItemValueIterator values(&item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        // The pair must be built from the same key and type as in rebuildValueIndex, or nothing is
        // found.
        auto found = m_index.find(IndexKey(value->subKey, value->itemType));
        if (found == m_index.end() || found->second.updated)
            continue;
        found->second.updated = true;
        // Holding the shared pointer keeps the data alive after the batch is gone, so redrawValues
        // can format it again.
        found->second.shown = shown;
        ++updated;
        for (size_t i : found->second.cells) {
            const sNumericalItem &cell = m_cells[i];
            if (DuoLabel *label = m_grid->labelAt(cell.row, cell.column))
                label->setValueText(valueText(cell, item, *value));
        }
    }
    return updated;
}

// Times and latency come from the data item as a whole, so cells for different values of one data
// item show the same times.
QString NumericalWidget::valueText(const sNumericalItem &cell, const Tvl::Data::IData &item,
    const Tvl::Data::ItemValue &value) const
{
    switch (cell.subItem) {
    case sNumericalItem::Name:
        return cell.item.name;
    case sNumericalItem::ObservationTime:
        // The decoded time is used only from valid data. The arrival time below is shown either
        // way.
        return item.isValid() ? clockText(item.getDecodedTime()) : QStringLiteral("<NOT VALID>");
    case sNumericalItem::ArrivalTime:
        return clockText(item.getTimeTag());
    case sNumericalItem::Value:
        return formatter() ? formatter()->toText(value, cell.unit) : value.valueText(-1);
    case sNumericalItem::Latency:
        // Time tag minus decoded time: 100.25 and 100.00 give a latency of 0.25 seconds.
        return item.isValid()
            ? Tvl::Util::durationText(item.getTimeTag() - item.getDecodedTime(), true)
            : QStringLiteral("N/A");
    default:
        return QString();
    }
}

// A user layout takes the chosen cells as they are and stacks them in their order. A table is
// built anew from the items alone, so changes to single cells do not carry over.
void NumericalWidget::applySelectedCells(const Cells &chosen)
{
    if (m_mode == UserDefined) {
        m_cells = chosen;
        placeInColumn(m_cells);
    } else {
        Items items;
        for (const sNumericalItem &cell : chosen) {
            // One cell per item is enough, because buildTable adds the other columns itself.
            // Taking them all would repeat the item once per column.
            if (cell.subItem == sNumericalItem::Value)
                items.push_back(cell.item);
        }
        // The latency column follows the layout here, not the clock synchronisation.
        m_cells = buildTable(items, m_mode == TableRawData, true);
    }
    relayout();
}

// The font is applied in any case. The cells are rebuilt only for another layout or when the
// defaults are asked for, so changing just the font keeps the operator's choice of items.
void NumericalWidget::applyViewProperties(int mode, const QFont &font, bool loadDefaultItems)
{
    m_grid->setDefaultFont(font);
    if (mode != m_mode || loadDefaultItems) {
        // A mode out of range becomes the raw table: 7 turns into 0.
        mode = (mode >= TableRawData && mode <= UserDefined) ? mode : TableRawData;
        m_mode = mode;
        if (mode == UserDefined) {
            if (m_cells.empty() || loadDefaultItems) {
                resetLayout(UserDefined);
            } else {
                // Carries the items of the table over. Three items under a header have their value
                // cells in column 1, rows 1 to 3; they end in column 0, rows 0 to 2, each with its
                // name as label.
                m_cells = valueCellsAsLabelled(m_cells);
                placeInColumn(m_cells);
            }
        } else {
            resetLayout(mode);
        }
    }
    relayout();
}

// Tables are refused because their cells follow from the item list. If two cells share a position,
// the first in the list is replaced.
bool NumericalWidget::applyItemProperties(int row, int column, const sNumericalItem &cell)
{
    if (m_mode != UserDefined)
        return false;
    auto it = std::find_if(m_cells.begin(), m_cells.end(),
        [&](const sNumericalItem &c) { return c.row == row && c.column == column; });
    if (it == m_cells.end())
        return false;
    *it = cell;
    // The given position wins over the one in the passed cell, so an edit cannot move a cell.
    it->row = row;
    it->column = column;
    // The old text may belong to another item or unit, so the placeholder stands until new data
    // arrives.
    it->value.text = QStringLiteral("---");
    if (DuoLabel *label = m_grid->labelAt(row, column))
        label->applyCell(it->label, it->value);
    // The cell may now show another item. The rebuild also forgets the remembered data of the
    // other cells, whose labels keep their text meanwhile.
    rebuildValueIndex();
    return true;
}

void NumericalWidget::onSelectItems()
{
    // A table may only hold items of its own sort, while the user layout may choose from both.
    const Items available = m_mode == TableRawData ? m_rawItems
        : m_mode == UserDefined                    ? allItems()
                                                   : m_resultItems;
    Cells offered;
    // In a table the value cell stands for the whole row, so an item is offered once and not once
    // per column.
    for (const sNumericalItem &cell : m_cells)
        if (m_mode == UserDefined || cell.subItem == sNumericalItem::Value)
            offered.push_back(cell);
    DiaSelectItems dialog(available, offered, m_mode, this);
    if (dialog.exec() == QDialog::Accepted)
        applySelectedCells(dialog.cells());
}

// Cancelling leaves layout, font and cells untouched.
void NumericalWidget::onSetupDisplay()
{
    DiaViewProperties dialog(m_mode, m_grid->defaultFont(), this);
    if (dialog.exec() == QDialog::Accepted)
        applyViewProperties(dialog.layoutMode(), dialog.chosenFont(), dialog.loadDefaultItems());
}

void NumericalWidget::onEditItemProperties(int row, int column)
{
    if (m_mode != UserDefined)
        return;
    const auto found = std::find_if(m_cells.begin(), m_cells.end(),
        [&](const sNumericalItem &c) { return c.row == row && c.column == column; });
    if (found == m_cells.end())
        return;
    const Items items = allItems();
    DiaItemProperties dialog(items, this);
    dialog.loadCell(*found);
    // The dialog runs its own event loop, in which a new configuration could change m_cells. The
    // iterator is therefore not used after exec, and applyItemProperties searches for the position
    // again.
    if (dialog.exec() == QDialog::Accepted)
        applyItemProperties(row, column, dialog.cell());
}

void NumericalWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = popupMenu(true);
    if (m_mode == UserDefined) {
        // The event position is relative to this widget, so the global one is mapped into the
        // grid's own coordinates.
        const auto cell = m_grid->cellAt(m_grid->mapFromGlobal(event->globalPos()));
        if (cell.first >= 0) {
            // The operator sees positions counted from 1: the top left cell reads (1,1).
            auto *edit = menu->addAction(tr("Edit Item Properties (%1,%2)")
                                             .arg(cell.first + 1)
                                             .arg(cell.second + 1));
            edit->setProperty("Row", cell.first);
            edit->setProperty("Column", cell.second);
            // The position is captured by value. onEditItemProperties looks the cell up itself, so
            // an empty position does nothing.
            connect(edit, &QAction::triggered, this, [this, cell] {
                onEditItemProperties(cell.first, cell.second);
            });
            menu->addSeparator();
        }
    }
    auto *select = menu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/Plus.png")), tr("Add/Remove Items"));
    connect(select, &QAction::triggered, this, &NumericalWidget::onSelectItems);
    auto *setup = menu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")), tr("Setup Display..."));
    connect(setup, &QAction::triggered, this, &NumericalWidget::onSetupDisplay);
    menu->exec(event->globalPos());
}

} // namespace Display
