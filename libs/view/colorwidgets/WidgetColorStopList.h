#pragma once

#include "view/colormaps/ColorMap.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WidgetColorStopList;
}

namespace Tvl::View {

class WidgetColorStopEditor;

// The editable table of a colour map's stops, highest value first. The table is the state:
// the map is rebuilt from the rows whenever it is asked for, and every change is announced.
class WidgetColorStopList : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetColorStopList(QWidget *parent = nullptr);
    ~WidgetColorStopList() override;

    void setColorMap(const ColorMap &map);
    ColorMap colorMap() const;
    // Whether the colours blend between stops.
    bool isSmoothed() const;

signals:
    void modified(Tvl::View::ColorMap grad);
    void exploreButtonPressed();
    void invertButtonPressed();

private:
    void fillRow(int row, const ColorStop &stop);
    WidgetColorStopEditor *editorAt(int row) const;
    void announce();
    void onColorModeChanged();
    void onCellChanged(int row, int column);
    void insertStop();
    void removeStops();
    QList<int> selectedRows() const;

    std::unique_ptr<Ui::WidgetColorStopList> ui;
};

} // namespace Tvl::View
