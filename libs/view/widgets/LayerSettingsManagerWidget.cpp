/*
 * Manages an ordered list of layer settings as checkable rows beside a stack of settings pages.
 * m_layers runs parallel to the rows, top layer first, while setLayers and layers use the reverse
 * order. A page serves all layers of its kind, so its edits reach m_layers when storePage runs: on
 * a change of selection, before add, clone and move, and in layers. Changes to the list itself go
 * through rebuildRows, which recreates the rows and reloads the page. announceRow then tells
 * listeners through the list widget's own signal.
 */
#include "view/widgets/LayerSettingsManagerWidget.h"

#include "ui_LayerSettingsManagerWidget.h"
#include "view/LayerKindRegistry.h"
#include "view/widgets/CadLayerSettingsWidget.h"
#include "view/widgets/ContourLayerSettingsWidget.h"
#include "view/widgets/EncLayerSettingsWidget.h"
#include "view/widgets/FeatureLayerSettingsWidget.h"
#include "view/widgets/GeoLocLayerSettingsWidget.h"
#include "view/widgets/GeoTiffLayerSettingsWidget.h"
#include "view/widgets/GridViewPropertiesWidget.h"
#include "view/widgets/LinePlanningLayerSettingsWidget.h"
#include "view/widgets/ILayerSettingsWidget.h"
#include "view/widgets/LayerWidgetResources.h"
#include "view/widgets/SoundingsLayerSettingsWidget.h"
#include "view/widgets/TrackLayerSettingsWidget.h"
#include "view/widgets/WMSLayerSettingsWidget.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidgetItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Tvl::ViewLayers {

using Tvl::View::LayerSettings;
using Tvl::View::LayerSettingsList;

LayerSettingsManagerWidget::LayerSettingsManagerWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::LayerSettingsManagerWidget>())
    , m_addableKinds { View::LayerKindGeoTiff, View::LayerKindSoundings, View::LayerKindCad,
        View::LayerKindMapService, View::LayerKindS57Enc }
{
    registerLayerWidgetResources();
    m_ui->setupUi(this);

    // The grid page is not among these; showGridPage creates it on first use.
    addPage(new FeatureLayerSettingsWidget(this));
    addPage(new GeoTiffLayerSettingsWidget(this));
    addPage(new CadLayerSettingsWidget(this));
    addPage(new WMSLayerSettingsWidget(this));
    addPage(new EncLayerSettingsWidget(this));
    addPage(new ContourLayerSettingsWidget(this));
    addPage(new SoundingsLayerSettingsWidget(this));
    addPage(new GeoLocLayerSettingsWidget(this));
    addPage(new TrackLayerSettingsWidget(this));
    addPage(new LinePlanningLayerSettingsWidget(this));

    connect(m_ui->listLayers, &QListWidget::currentItemChanged, this,
        &LayerSettingsManagerWidget::onChangeLayerSelection);
    connect(m_ui->butAdd, &QToolButton::clicked, this, &LayerSettingsManagerWidget::addLayer);
    connect(m_ui->butRemove, &QToolButton::clicked, this, &LayerSettingsManagerWidget::removeLayer);
    connect(m_ui->butClone, &QToolButton::clicked, this, &LayerSettingsManagerWidget::cloneLayer);
    connect(m_ui->butMoveUp, &QToolButton::clicked, this, &LayerSettingsManagerWidget::moveLayerUp);
    connect(m_ui->butMoveDown, &QToolButton::clicked, this, &LayerSettingsManagerWidget::moveLayerDown);
    connect(m_ui->listLayers, &QListWidget::itemChanged, this,
        &LayerSettingsManagerWidget::onItemCheckChanged);
    updateButtons();
}

LayerSettingsManagerWidget::~LayerSettingsManagerWidget() = default;

void LayerSettingsManagerWidget::setLayers(const LayerSettingsList &layers)
{
    // Edits still on the page are not stored, since they belong to the list being replaced.
    m_layers = layers;
    m_layers.reverse();
    rebuildRows();
}

LayerSettingsList LayerSettingsManagerWidget::layers()
{
    // The selected layer's latest edits may exist on the page alone, so they are stored before the
    // list is copied. That is why this getter is not const.
    storePage(currentRow());
    LayerSettingsList result = m_layers;
    result.reverse();
    return result;
}

void LayerSettingsManagerWidget::setAddableKinds(const QList<int> &kinds)
{
    m_addableKinds = kinds;
}

void LayerSettingsManagerWidget::addPage(ILayerSettingsWidget *page)
{
    // The interface is no QWidget itself, so a cross cast finds the widget; a page that is none is
    // ignored.
    auto *widget = dynamic_cast<QWidget *>(page);
    if (!widget)
        return;
    auto *area = new QScrollArea(m_ui->stackedWidget);
    area->setFrameShape(QFrame::NoFrame);
    area->setBackgroundRole(QPalette::Base);
    area->setWidgetResizable(true);
    // setWidget makes the scroll area the parent of the page, replacing the one given at
    // construction.
    area->setWidget(widget);
    const int index = m_ui->stackedWidget->addWidget(area);
    // The kind is the key, so a later page of the same kind takes over from the earlier one.
    m_pages[page->layerKind()] = PageEntry { index, page };
}

ILayerSettingsWidget *LayerSettingsManagerWidget::page(int kind) const
{
    return pageForType(kind);
}

void LayerSettingsManagerWidget::showGridPage(bool enable, bool o1, bool o2, bool o3, bool o4, bool o5, bool o6,
    const Tvl::View::ColorMapCollection *collection)
{
    // Without enable nothing changes, and a grid page made earlier stays registered.
    if (!enable)
        return;
    auto *grid = dynamic_cast<GridViewPropertiesWidget *>(pageForType(View::LayerKindGrid));
    if (!grid) {
        grid = new GridViewPropertiesWidget(this);
        addPage(grid);
    }
    // o4 stands for two options at once: with o1 and o4 set the result is 0x01 | 0x08 | 0x20,
    // which is 0x29.
    unsigned options = 0;
    options |= o1 ? GridViewPropertiesWidget::DifferenceAttributes : 0u;
    options |= o2 ? GridViewPropertiesWidget::CorrectedConfidence : 0u;
    options |= o3 ? GridViewPropertiesWidget::Intensity : 0u;
    options |= o4 ? GridViewPropertiesWidget::PartitionBounds | GridViewPropertiesWidget::ValidationRectangles : 0u;
    options |= o5 ? GridViewPropertiesWidget::CellSizeRow : 0u;
    options |= o6 ? GridViewPropertiesWidget::AttributeRow : 0u;
    grid->setup(collection, options);
}

void LayerSettingsManagerWidget::setPageMode(int mode)
{
    for (const auto &entry : m_pages)
        entry.second.page->setViewContext(mode);
}

void LayerSettingsManagerWidget::setViewExtent(const Tvl::Math::Rect2D &rect)
{
    for (const auto &entry : m_pages)
        entry.second.page->setViewRect(rect);
}

void LayerSettingsManagerWidget::setCrs(const Tvl::Math::CRSDef &crs)
{
    for (const auto &entry : m_pages)
        entry.second.page->setProjectCrs(crs);
}

int LayerSettingsManagerWidget::currentRow() const
{
    return m_ui->listLayers->currentRow();
}

void LayerSettingsManagerWidget::setCurrentRow(int row)
{
    const int count = m_ui->listLayers->count();
    if (count == 0)
        return;
    // With four rows, 9 selects row 3 and -1 selects row 0.
    m_ui->listLayers->setCurrentRow(qBound(0, row, count - 1));
}

std::optional<int> LayerSettingsManagerWidget::askKindToAdd()
{
    QDialog dialog(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.setWindowTitle(tr("Add New Layer"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *kinds = new QComboBox(&dialog);
    for (int kind : qAsConst(m_addableKinds))
        kinds->addItem(View::kindText(kind), kind);
    layout->addWidget(kinds);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // With no kinds to offer the box has index -1, and accepting the dialog then counts as
    // cancelling.
    if (dialog.exec() != QDialog::Accepted || kinds->currentIndex() < 0)
        return std::nullopt;
    return kinds->currentData().toInt();
}

void LayerSettingsManagerWidget::onChangeLayerSelection(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The old layer must be stored before the new one is shown. If both are of one kind they share
    // a page, and loading first would overwrite the edits.
    if (previous)
        storePage(rowOf(previous));
    const int row = current ? rowOf(current) : -1;
    showPage(row >= 0 && row < m_layers.count() ? &m_layers.at(row) : nullptr);
    updateButtons();
}

void LayerSettingsManagerWidget::onItemCheckChanged(QListWidgetItem *item)
{
    const int row = item ? rowOf(item) : -1;
    if (row < 0 || row >= m_layers.count())
        return;
    // Keeps the visibility current for any row, including those that are not selected and that
    // storePage would not reach.
    m_layers[row].Visible = item->checkState() == Qt::Checked;
}

void LayerSettingsManagerWidget::addLayer()
{
    storePage(currentRow());
    const std::optional<int> kind = askKindToAdd();
    if (!kind)
        return;
    // Type is set again after the defaults because the page is looked up by it, and ReadOnly is
    // cleared so that the new layer can be removed or cloned.
    LayerSettings settings = LayerSettings::defaultsFor(*kind);
    settings.Type = *kind;
    settings.ReadOnly = false;
    m_layers.append(settings);
    rebuildRows();
    // rebuildRows selects the former row again, so the new layer at the bottom has to be selected
    // afterwards.
    setCurrentRow(m_layers.count() - 1);
    announceRow(m_layers.count() - 1);
}

void LayerSettingsManagerWidget::removeLayer()
{
    const int row = currentRow();
    // The page is not stored here, as its values go away with the layer.
    if (row < 0 || row >= m_layers.count() || m_layers.at(row).ReadOnly)
        return;
    m_layers.remove(&m_layers.at(row));
    rebuildRows();
    announceRow(0);
}

void LayerSettingsManagerWidget::cloneLayer()
{
    storePage(currentRow());
    const int row = currentRow();
    if (row < 0 || row >= m_layers.count() || m_layers.at(row).ReadOnly)
        return;
    // A separate copy is taken because a reference into the list might not survive the insertion.
    const LayerSettings copy = m_layers.at(row);
    m_layers.insert(copy, row);
    rebuildRows();
    announceRow(row);
}

void LayerSettingsManagerWidget::moveLayerUp()
{
    moveCurrentBy(-1);
}

void LayerSettingsManagerWidget::moveLayerDown()
{
    moveCurrentBy(1);
}

void LayerSettingsManagerWidget::moveCurrentBy(int step)
{
    storePage(currentRow());
    const int row = currentRow();
    const int target = row + step;
    // The row needs its own test: with nothing selected, -1 plus a step of 1 gives 0, which would
    // pass as a target.
    if (row < 0 || target < 0 || target >= m_layers.count())
        return;
    m_layers.swap(row, target);
    rebuildRows();
    // After the swap the old row holds the neighbour. Selecting the target keeps the selection on
    // the moved layer, so repeated clicks carry it further.
    setCurrentRow(target);
    announceRow(target);
}

int LayerSettingsManagerWidget::rowOf(const QListWidgetItem *item)
{
    bool ok = false;
    // The row number was put into the item by rebuildRows and equals the index in m_layers; an
    // item without one gives -1.
    const int row = item->data(Qt::UserRole).toInt(&ok);
    return ok ? row : -1;
}

ILayerSettingsWidget *LayerSettingsManagerWidget::pageForType(int type) const
{
    const auto it = m_pages.find(type);
    return it == m_pages.end() ? nullptr : it->second.page;
}

void LayerSettingsManagerWidget::storePage(int row)
{
    // Both lengths are tested, since m_layers is changed before the rows are rebuilt and the two
    // can differ for that time.
    if (row < 0 || row >= m_layers.count() || row >= m_ui->listLayers->count())
        return;
    LayerSettings &layer = m_layers[row];
    layer.Visible = m_ui->listLayers->item(row)->checkState() == Qt::Checked;
    if (ILayerSettingsWidget *page = pageForType(layer.Type))
        page->writeTo(layer);
}

void LayerSettingsManagerWidget::showPage(const LayerSettings *settings)
{
    const auto it = settings ? m_pages.find(settings->Type) : m_pages.end();
    // No layer, or a kind without a registered page, shows the first page of the stack.
    if (it == m_pages.end()) {
        m_ui->stackedWidget->setCurrentIndex(0);
        return;
    }
    const int index = it->second.stackIndex;
    m_ui->stackedWidget->setCurrentIndex(index < m_ui->stackedWidget->count() ? index : 0);
    it->second.page->readFrom(*settings);
}

void LayerSettingsManagerWidget::rebuildRows()
{
    QListWidget *list = m_ui->listLayers;
    // Clearing the list would otherwise report a selection change, and the page would be stored
    // into whichever layer now has the old row number.
    list->blockSignals(true);
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // The selected row has to be read before clear removes the items.
    int row = selected.isEmpty() ? -1 : list->row(selected.first());
    list->clear();
    const int count = m_layers.count();
    for (int i = 0; i < count; ++i) {
        const LayerSettings &layer = m_layers.at(i);
        QString text = View::kindText(layer.Type);
        // A single layer is both first and last and is marked as top.
        if (i == 0)
            text += QStringLiteral(" [top]");
        else if (i == count - 1)
            text += QStringLiteral(" [bottom]");
        auto *item = new QListWidgetItem(text);
        item->setToolTip(text);
        item->setData(Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layer.Visible ? Qt::Checked : Qt::Unchecked);
        list->addItem(item);
    }
    // Signals are on again before the row is selected, so onChangeLayerSelection loads the page.
    // There is no previous item at that point, so nothing is stored.
    list->blockSignals(false);
    if (count > 0) {
        // With no earlier selection the grid layer is preferred, and without a grid the top row.
        if (row == -1) {
            row = m_layers.indexOfType(View::LayerKindGrid);
            if (row < 0)
                row = 0;
        }
        list->setCurrentRow(qBound(0, row, count - 1));
    } else {
        // An empty list has no row whose selection would change the page, so it is reset by hand.
        showPage(nullptr);
    }
    updateButtons();
}

void LayerSettingsManagerWidget::updateButtons()
{
    const int row = currentRow();
    const int count = m_layers.count();
    const bool valid = row >= 0 && row < count;
    // valid comes first so that at is not called with a row out of range. Read-only layers can't
    // be removed or cloned but may be moved.
    const bool editable = valid && !m_layers.at(row).ReadOnly;
    m_ui->butRemove->setEnabled(editable);
    m_ui->butClone->setEnabled(editable);
    m_ui->butMoveUp->setEnabled(valid && row > 0);
    m_ui->butMoveDown->setEnabled(valid && row + 1 != count);
}

void LayerSettingsManagerWidget::announceRow(int row)
{
    // Emits the signal on behalf of the list, so whoever listens to it learns of a changed order
    // as well. onItemCheckChanged runs too and sets the value the row already shows. A row that
    // does not exist is passed over.
    if (QListWidgetItem *item = m_ui->listLayers->item(row))
        emit m_ui->listLayers->itemChanged(item);
}

} // namespace Tvl::ViewLayers
