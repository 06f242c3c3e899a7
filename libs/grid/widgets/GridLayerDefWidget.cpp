/*
 * Edits a list of layer definitions in a table whose cells are the working state. Filling the
 * table stores in each row, beside the visible text, the layer kind, the exists flag and, in edit
 * mode, the partition count; reading it back rebuilds the definitions from these. Adding, removing
 * and cloning each read the whole list, change it, write it back and then select a row. The list
 * handed to the set-up is kept as a copy, shown at once in edit mode and otherwise offered for
 * import.
 */
#include "grid/widgets/GridLayerDefWidget.h"

#include "grid/widgets/ImageIcons.h"
#include "widgets/grid/GridCtrl.h"
#include "widgets/grid/GridCtrlCell.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tvl::Grid {

namespace {

constexpr int ColumnName = 0;
constexpr int ColumnType = 1;
// The usage and remove columns exist in edit mode only.
constexpr int ColumnUsage = 2;
constexpr int ColumnRemove = 3;
// A layer kind, not to be confused with the cell kind 4 in the table below. Layers of any other
// kind are shown locked and can't be removed.
constexpr int32_t UserDefinedKind = 4;

// One choice of the type column: the text shown, the number stored in the definition and the
// wording of the tool tip.
struct CellType
{
    const char *text;
    int cellKind;
    const char *description;
};

// The order here is the order in the drop-down list. The cell kind travels as item data, so rows
// can be reordered without changing what a definition stores.
const CellType cellTypes[] = {
    { "Basic", 2, "Mean and Count" },
    { "Light", 3, "Mean, Count and 95% Confidence Level" },
    { "Min/Max Only", 5, "Minimum, Maximum and Accept Count" },
    { "Full", 1, "Mean, Accept Count, Reject Count, 95% Confidence Level, Min & Max" },
    { "Full+Time", 4,
        "Mean, Accept Count, Reject Count, 95 % Confidence Level, Min & Max, Min & Max Time" },
};

QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, const char *tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(32, 32);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}

} // namespace

GridLayerDefWidget::GridLayerDefWidget(QWidget *parent)
    : QWidget(parent)
{
    // The icons below are loaded from resource paths, which must be registered before they
    // resolve.
    registerGridWidgetResources();
    setWindowTitle(QStringLiteral("Form"));
    resize(615, 353);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Widgets::GridCtrl(this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->horizontalHeader()->setMinimumSectionSize(31);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_table, 0, 0);

    auto *buttons = new QVBoxLayout();
    buttons->setSpacing(5);
    m_add = toolButton(this, "btnAdd", ":/Resources/edit-add-2.png", "Add new layer");
    m_remove = toolButton(this, "btnRemove", ":/Resources/dialog-close.png", "Remove selected layer");
    m_clone = toolButton(this, "btnClone", ":/Resources/edit-copy-5.png", "Clone the selected layer");
    m_import = toolButton(
        this, "btnImport", ":/Resources/go-down.png", "Import layers from current grid");
    for (QToolButton *button : { m_add, m_remove, m_clone, m_import }) {
        buttons->addWidget(button);
    }
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(buttons, 0, 1);

    m_question = [this](const QString &text) {
        return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };

    connect(m_table, qOverload<>(&Widgets::GridCtrl::selectionChanged), this,
        &GridLayerDefWidget::updateButtons);
    connect(m_add, &QToolButton::clicked, this, &GridLayerDefWidget::addLayer);
    connect(m_remove, &QToolButton::clicked, this, &GridLayerDefWidget::removeLayer);
    connect(m_clone, &QToolButton::clicked, this, &GridLayerDefWidget::cloneLayer);
    connect(m_import, &QToolButton::clicked, this, &GridLayerDefWidget::importLayers);
    // The edited value is dropped here because the handler reads the cell again.
    connect(m_table, &Widgets::GridCtrl::cellEdited, this,
        [this](int row, int column, const QVariant &) { onCellEdited(row, column); });
    updateButtons();
}

GridLayerDefWidget::~GridLayerDefWidget() = default;

void GridLayerDefWidget::setQuestion(std::function<bool(const QString &)> question)
{
    m_question = std::move(question);
}

// A kind that isn't in the table yields the heading alone.
QString GridLayerDefWidget::cellTypeToolTip(int cellKind)
{
    QString tip = QStringLiteral("Cell Type contains:");
    for (const CellType &type : cellTypes) {
        if (type.cellKind == cellKind) {
            tip += QString::fromLatin1(type.description);
        }
    }
    return tip;
}

void GridLayerDefWidget::setup(bool editMode, const GridLayerDefinitionList *current)
{
    // The mode must be set before the table is filled, since it decides the number of columns.
    // Outside edit mode the rows stay as they are and the copy only serves the import.
    m_editMode = editMode;
    m_current = current ? *current : GridLayerDefinitionList();
    if (m_editMode) {
        setLayers(m_current);
    }
    // Filling the table blocks its selection signal, so the buttons are brought up to date here.
    updateButtons();
}

void GridLayerDefWidget::setLayers(const GridLayerDefinitionList &layers)
{
    // Read before the table is reset, to restore the selection once the rows are rebuilt.
    const int selected = m_table->selectedRow();
    // Blocked until the end of the method, so neither the rebuilt cells nor the selection below
    // reach updateButtons or onCellEdited.
    const QSignalBlocker blocker(m_table);
    QStringList headers { QStringLiteral("Name"), QStringLiteral("Type") };
    if (m_editMode) {
        headers << QStringLiteral("Usage") << QStringLiteral("Remove");
    }
    m_table->resetTable(layers.size(), headers);
    QStringList typeTexts;
    std::vector<QVariant> typeKinds;
    for (const CellType &type : cellTypes) {
        typeTexts << QString::fromLatin1(type.text);
        typeKinds.emplace_back(type.cellKind);
    }
    const QIcon lock(QStringLiteral(":/Resources/Lock.png"));
    for (int row = 0; row < layers.size(); ++row) {
        const GridLayerDefinition &layer = layers.at(row);
        const bool exists = (layer.flags & FlagExists) != 0;
        m_table->setCellText(row, ColumnName, layer.name);
        // The hidden values set here and below are what layers() reads back; a new field of the
        // definition needs a place in the row as well, or it is lost at the next add, remove or
        // clone.
        m_table->setCellUserData(row, ColumnName, layer.layerKind);
        if (layer.layerKind != UserDefinedKind) {
            // More than decoration: updateButtons enables removal only for a row without an icon
            // in this column.
            m_table->setCellIcon(row, ColumnName, lock);
        }
        m_table->setCellToolTip(row, ColumnName, QStringLiteral("Name is user definable."));
        m_table->setCellComboBox(row, ColumnType, layer.cellKind, typeTexts, typeKinds, exists);
        m_table->setCellUserData(row, ColumnType, exists);
        m_table->setCellToolTip(row, ColumnType, cellTypeToolTip(layer.cellKind));
        if (m_editMode) {
            // Only an existing user-defined layer gets a switch for the removal mark. Other rows
            // hold plain text, so layers() has to check the kind of the cell before it reads a
            // mark.
            if (exists && layer.layerKind == UserDefinedKind) {
                m_table->setCellBool(row, ColumnRemove, QStringLiteral("<keep>"),
                    QStringLiteral("REMOVE"), (layer.flags & FlagRemove) != 0);
            } else {
                m_table->setCellText(row, ColumnRemove,
                    exists ? QStringLiteral("<Read Only>") : QStringLiteral("<N/A>"), true);
            }
            m_table->setCellText(row, ColumnUsage,
                layer.partitionCount > 0
                    ? QStringLiteral("%1 partitions").arg(layer.partitionCount)
                    : QStringLiteral("<No Data>"),
                true);
            // The cell shows a text such as "12 partitions", so the bare number is stored
            // separately for reading back.
            m_table->setCellUserData(row, ColumnUsage, layer.partitionCount);
        }
    }
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->refreshAll();
    if (layers.size() > 0) {
        // Row 0 is the fallback when the earlier selection no longer fits: with row 4 selected
        // before and three rows now, row 0 stays selected.
        selectRowAt(0);
        if (selected >= 0 && selected < layers.size()) {
            selectRowAt(selected);
        }
    }
}

// Rebuilds the definitions in row order, so an index in the list is also a row of the table.
GridLayerDefinitionList GridLayerDefWidget::layers() const
{
    GridLayerDefinitionList list;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        GridLayerDefinition layer;
        layer.layerKind = UserDefinedKind;
        layer.cellKind = 2;
        layer.name = m_table->cellText(row, ColumnName);
        // A cleared name is replaced by one numbered from 1: row 2 becomes "Layer3".
        if (layer.name.isEmpty()) {
            layer.name = QStringLiteral("Layer%1").arg(row + 1);
        }
        layer.layerKind = m_table->cellUserData(row, ColumnName).toInt();
        layer.cellKind = m_table->cellData(row, ColumnType).toInt();
        if (m_table->cellUserData(row, ColumnType).toBool()) {
            layer.flags |= FlagExists;
        }
        // Without edit mode these columns are absent, and neither the removal mark nor the
        // partition count is read.
        if (m_editMode) {
            if (m_table->cellKind(row, ColumnRemove) == Widgets::GridCtrlCellKind::Bool
                && m_table->cellData(row, ColumnRemove).toBool()) {
                layer.flags |= FlagRemove;
            }
            layer.partitionCount = m_table->cellUserData(row, ColumnUsage).toInt();
        }
        list.append(layer);
    }
    return list;
}

void GridLayerDefWidget::selectRowAt(int row)
{
    m_table->selectRow(row);
}

void GridLayerDefWidget::updateButtons()
{
    if (m_table->rowCount() == 0) {
        return;
    }
    const int row = m_table->selectedRow();
    m_remove->setEnabled(row >= 0 && m_table->cellIcon(row, ColumnName).isNull());
    m_clone->setEnabled(row >= 0);
    // Import is offered only when a new grid is defined while a current one has layers to copy; in
    // edit mode the table already starts with them.
    m_import->setVisible(!m_editMode && m_current.size() > 0);
}

void GridLayerDefWidget::addLayer()
{
    GridLayerDefinitionList list = layers();
    GridLayerDefinition layer;
    layer.name = QStringLiteral("New Layer");
    layer.layerKind = UserDefinedKind;
    // The "Basic" type of the table above. No exists flag is set, so removing this row later
    // deletes it outright.
    layer.cellKind = 2;
    list.append(layer);
    setLayers(list);
    selectRowAt(list.size() - 1);
}

void GridLayerDefWidget::removeLayer()
{
    const int row = m_table->selectedRow();
    if (row < 0) {
        return;
    }
    GridLayerDefinitionList list = layers();
    QVector<GridLayerDefinition> entries = list.entries();
    // Refers into the local copy of the entries. It becomes invalid once removeAt runs, so it must
    // not be used after the branch.
    GridLayerDefinition &layer = entries[row];
    if ((layer.flags & FlagExists) != 0) {
        // A layer of the grid is only marked; the grid drops it when the set-up is applied.
        layer.flags ^= FlagRemove;
    } else {
        entries.removeAt(row);
    }
    setLayers(GridLayerDefinitionList(entries));
    // Keeps the selection at the same place, or on the last row when that one went: removing row 2
    // of three selects row 1.
    selectRowAt(std::min(row, int(entries.size()) - 1));
}

void GridLayerDefWidget::cloneLayer()
{
    const int row = m_table->selectedRow();
    if (row < 0) {
        return;
    }
    GridLayerDefinitionList list = layers();
    GridLayerDefinition copy = list.at(row);
    // The clone keeps name and cell type but becomes a new user-defined layer: no lock, no exists
    // or removal flag and no partitions, even when its source is a locked layer of the grid.
    copy.layerKind = UserDefinedKind;
    copy.flags = 0;
    copy.partitionCount = 0;
    list.append(copy);
    setLayers(list);
    selectRowAt(list.size() - 1);
}

void GridLayerDefWidget::importLayers()
{
    if (m_current.size() == 0) {
        return;
    }
    const QString text = QStringLiteral("Load layer properties from current grid?\n[%1 layers]")
                             .arg(m_current.size());
    // Agreement replaces all rows, including layers added by hand. An empty question function
    // counts as a No, as calling it would throw.
    if (m_question && m_question(text)) {
        setLayers(m_current);
    }
}

void GridLayerDefWidget::onCellEdited(int row, int column)
{
    if (column == ColumnType) {
        // The tool tip describes the chosen type, so it has to follow each change of the selection
        // in this column.
        m_table->setCellToolTip(row, ColumnType, cellTypeToolTip(m_table->cellData(row, ColumnType).toInt()));
    }
}

} // namespace Tvl::Grid
