#pragma once

#include "math/CRSDef.h"
#include "math/Rect2D.h"
#include "view/LayerSettingsList.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QList>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QListWidgetItem;

namespace Ui {
class LayerSettingsManagerWidget;
}

namespace Tvl::ViewLayers {

class ILayerSettingsWidget;

// The layers of one map view, topmost first, with a visibility box each, and beside them the
// settings page of the current layer. Works on its own copy of the list: edits on a page reach
// the copy when the row is left, before add, clone and moves, and when the owner takes the list.
class LayerSettingsManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LayerSettingsManagerWidget(QWidget *parent = nullptr);
    ~LayerSettingsManagerWidget() override;

    // In the view's drawing order, both ways.
    void setLayers(const Tvl::View::LayerSettingsList &layers);
    Tvl::View::LayerSettingsList layers();

    void setAddableKinds(const QList<int> &kinds);
    QList<int> addableKinds() const { return m_addableKinds; }
    // The page must be a QWidget; the panel takes it as a child. A later page of the same kind
    // takes the earlier one's place.
    void addPage(ILayerSettingsWidget *page);
    // The page for a kind, none when there is none.
    ILayerSettingsWidget *page(int kind) const;

    // With enable, makes sure there is a grid page and sets it up: o1 difference attributes,
    // o2 corrected confidence, o3 intensity, o4 partition bounds and validation rectangles,
    // o5 the cell-size row, o6 the attribute row. A null collection keeps the page's own.
    void showGridPage(bool enable, bool o1, bool o2, bool o3, bool o4, bool o5, bool o6,
        const Tvl::View::ColorMapCollection *collection);
    void setPageMode(int mode);
    void setViewExtent(const Tvl::Math::Rect2D &rect);
    void setCrs(const Tvl::Math::CRSDef &crs);

    int currentRow() const;
    // Clamped to the rows; nothing when the list is empty.
    void setCurrentRow(int row);

protected:
    // The kind the user picks from the addable kinds, none when cancelled.
    virtual std::optional<int> askKindToAdd();

private slots:
    void onChangeLayerSelection(QListWidgetItem *current, QListWidgetItem *previous);
    void onItemCheckChanged(QListWidgetItem *item);

private:
    struct PageEntry
    {
        int stackIndex = 0;
        ILayerSettingsWidget *page = nullptr;
    };

    void addLayer();
    void removeLayer();
    void cloneLayer();
    void moveLayerUp();
    void moveLayerDown();
    void moveCurrentBy(int step);

    static int rowOf(const QListWidgetItem *item);
    ILayerSettingsWidget *pageForType(int type) const;
    void storePage(int row);
    void showPage(const Tvl::View::LayerSettings *settings);
    void rebuildRows();
    void updateButtons();
    void announceRow(int row);

    std::unique_ptr<Ui::LayerSettingsManagerWidget> m_ui;
    Tvl::View::LayerSettingsList m_layers;
    std::map<int, PageEntry> m_pages;
    QList<int> m_addableKinds;
};

} // namespace Tvl::ViewLayers
