#pragma once

#include "displays/profile/sProfileSettings.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QToolButton;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Widgets {
class GridCtrl;
class QCheckComboBox;
} // namespace Tvl::Widgets

namespace Display {

// Edits a copy of the profile display's settings: reference, bearing, view point, vehicles,
// dredge drawing, tracking and the lists of layers, measurements and cables.
class DiaSetupProfileWidget : public QDialog
{
    Q_OBJECT

public:
    DiaSetupProfileWidget(const sProfileSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration *configuration, QWidget *parent = nullptr);
    ~DiaSetupProfileWidget() override;

    sProfileSettings getSettings() const;
    void setSettings(const sProfileSettings &settings);
    // "Grid - " and the layer's name, "Safety Line", "Water Line", with a height offset.
    QString layerText(int type, int index, double heightOffset) const;
    void setGridLayerNames(const QStringList &names) { m_gridLayerNames = names; }

    Tvl::Widgets::GridCtrl *layersTable() const { return m_tableLayers; }
    Tvl::Widgets::GridCtrl *measTable() const { return m_tableMeas; }
    Tvl::Widgets::GridCtrl *cablesTable() const { return m_tableCables; }
    QComboBox *referenceBox() const { return m_cmbVehicleOffset; }
    QComboBox *bearingBox() const { return m_cmbRefBearing; }
    QToolButton *layerButton(int index) const { return m_layerButtons[index]; }
    void restoreDefaults();

    void accept() override;
    void reject() override;

signals:
    void layersMajorModified();

protected:
    // Tests answer the question themselves.
    virtual bool askRestoreDefaults();

private:
    enum Tab
    {
        Layers = 0,
        Measurements = 1,
        Cables = 2
    };

    void buildForm();
    void fillLayers(const std::vector<sProfileLayer> &layers);
    void fillLayerRow(int row, const sProfileLayer &layer);
    void fillCables(const std::vector<sProfileCable> &cables);
    void fillMeasurements(const std::vector<sProfileMeas> &measurements);
    void rebuildMeasurementEnds(const std::vector<sProfileLayer> &layers);
    sProfileLayer readLayer(int row) const;
    void updateLayerButtons();
    void onRowButton(int tab, int button);
    void onLayerEdited(int row, int column);
    void saveState();

    const Tvl::SurveyConfig::SurveyConfiguration *m_configuration;
    QStringList m_gridLayerNames;
    std::vector<QVariant> m_endData;
    QStringList m_endTexts;

    QComboBox *m_cmbVehicleOffset = nullptr;
    QComboBox *m_cmbRefBearing = nullptr;
    QComboBox *m_cmbViewPoint = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbVisibleVehicles = nullptr;
    QComboBox *m_cmbShapeOption = nullptr;
    QCheckBox *m_cbDrawBlade = nullptr;
    QCheckBox *m_cbTrueHVScale = nullptr;
    QCheckBox *m_cbTracking = nullptr;
    QComboBox *m_cmbTracking = nullptr;
    QTabWidget *m_tabs = nullptr;
    Tvl::Widgets::GridCtrl *m_tableLayers = nullptr;
    Tvl::Widgets::GridCtrl *m_tableMeas = nullptr;
    Tvl::Widgets::GridCtrl *m_tableCables = nullptr;
    QToolButton *m_layerButtons[5] = {};
};

} // namespace Display
