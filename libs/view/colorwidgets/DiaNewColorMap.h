#pragma once

#include "view/colormaps/ColorMapCollection.h"
#include "view/colormaps/ColorStopList.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DiaNewColorMap;
}

namespace Tvl::View {

// Computes the stops of a new colour map from a level layout and a way of colouring them.
// Writes nothing but its window geometry.
class DiaNewColorMap : public QDialog
{
    Q_OBJECT

public:
    enum CreationMethod
    {
        Empty = 1,
        ByLevelCount = 2,
        ByLevelInterval = 3,
        Clone = 4,
    };
    enum ColorMethod
    {
        CopyFromMap = 1,
        Gradient = 2,
        Vga = 3,
        Hsv = 4,
    };

    explicit DiaNewColorMap(QWidget *parent = nullptr);
    ~DiaNewColorMap() override;

    // Values falling from the first stop to the last.
    ColorStopList colorStops() const;

    void accept() override;
    void reject() override;

private:
    void updateControls();
    // The method, with the map's name for a clone.
    int creationMethod(QString *cloneName = nullptr) const;
    int colorMethod() const;
    void applyColors(ColorStopList &stops) const;
    void storeGeometry();

    std::unique_ptr<Ui::DiaNewColorMap> ui;
    ColorMapCollection m_colorMaps;
};

} // namespace Tvl::View
