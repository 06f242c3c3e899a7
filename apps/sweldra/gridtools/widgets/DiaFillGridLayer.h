#pragma once

#include "planning/geolocators/GeoLocCollection.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// Gathers what to fill in the reference layer: the areas (visible chart area, selected areas or
// geo-locators) and the heights (one value or the areas' vertices). Holds copies of its inputs.
class DiaFillGridLayer : public QDialog
{
    Q_OBJECT

public:
    DiaFillGridLayer(const Tvl::Util::TvlGeometryCollection &areas, int32_t currentAreaId,
        const Tvl::GL::GeoLocCollection &geoLocators, const Tvl::Math::OrientedBox2D &visibleArea,
        QWidget *parent = nullptr);

    std::vector<Tvl::Math::PolyLine3D> selectedPolygons() const;
    bool isHeightSingleValue() const;
    double singleHeight() const;
    bool isMergeAreas() const;
    bool isVisibleArea() const;

public slots:
    void updateControls();
    void accept() override;
    void reject() override;

private:
    void saveSettings();

    Tvl::Util::TvlGeometryCollection m_areas;
    Tvl::GL::GeoLocCollection m_geoLocators;
    Tvl::Math::OrientedBox2D m_visibleArea;
    QRadioButton *m_visible = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_geoLoc = nullptr;
    Tvl::Widgets::QCheckComboBox *m_areaList = nullptr;
    Tvl::Widgets::QCheckComboBox *m_geoLocList = nullptr;
    QRadioButton *m_single = nullptr;
    QRadioButton *m_fromArea = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QGroupBox *m_options = nullptr;
    QCheckBox *m_merge = nullptr;
};
