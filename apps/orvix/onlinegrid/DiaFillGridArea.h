#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <QDialog>

class GeoLocatorHandling;
class GridAreaPicker;
class GridHandling;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QRadioButton;

// Chooses a layer of the online grid, an area and a height (one value, or the heights of the
// area's vertices) to fill it with. It only collects and checks; the opener runs the fill.
class DiaFillGridArea : public QDialog
{
    Q_OBJECT

public:
    DiaFillGridArea(GridHandling &grid, GeoLocatorHandling &geoLocators, const QString &chartName,
        const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent = nullptr);
    DiaFillGridArea(const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea,
        QWidget *parent = nullptr);
    ~DiaFillGridArea() override;

    int layerIndex() const;
    Tvl::Math::PolyLine3D area() const;
    double height() const;
    bool isSingleHeight() const;
    // What the fill is given: the single height, or DBL_MAX for the heights of the vertices.
    double fillHeight() const;

    QComboBox *layerBox() const { return m_layer; }
    QRadioButton *chartButton() const;
    QRadioButton *geoLocatorButton() const;
    QComboBox *geoLocatorBox() const;
    QRadioButton *singleHeightButton() const { return m_single; }
    QRadioButton *fromAreaButton() const { return m_fromArea; }
    QDoubleSpinBox *heightBox() const { return m_height; }

public slots:
    void accept() override;
    void reject() override;

private:
    void updateState();
    void readSettings();
    void saveSettings();

    QComboBox *m_layer = nullptr;
    GridAreaPicker *m_areas = nullptr;
    QRadioButton *m_single = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QRadioButton *m_fromArea = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
