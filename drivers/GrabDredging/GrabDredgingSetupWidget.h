#pragma once

#include "GrabDredgingSettings.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class widgetGrabDefinition;
namespace Tvl::Widgets {
class QCheckComboBox;
}

// The survey-configuration editor's page of a grab dredging device: calibration source,
// grab shell vehicle, online panels, wire-length correction, grab shapes, winches and sheaves.
class GrabDredgingSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    static constexpr int MaxShapes = 10;

    explicit GrabDredgingSetupWidget(QWidget *parent = nullptr);
    ~GrabDredgingSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    GrabDredgingSettings readSettings() const;
    void updateShapeTabs();
    void editCorrectionTable();

protected:
    // Runs the table dialog; true with the new settings when it was accepted.
    virtual bool runTableDialog(WireLengthCorrectionSettings &settings);

private:
    void showSettings(
        const GrabDredgingSettings &settings, const Tvl::SurveyConfig::SurveyConfiguration &config);
    void updateEnabledState();

    std::array<std::unique_ptr<widgetGrabDefinition>, MaxShapes> m_editors;
    WireLengthCorrectionSettings m_correction;

    QComboBox *m_calibrationSource = nullptr;
    QComboBox *m_grabShellVehicle = nullptr;
    Tvl::Widgets::QCheckComboBox *m_visibleGroups = nullptr;
    QComboBox *m_correctionMethod = nullptr;
    QPushButton *m_correctionTable = nullptr;
    QSpinBox *m_shapeCount = nullptr;
    QComboBox *m_frontFunction = nullptr;
    QComboBox *m_frontLocation = nullptr;
    QComboBox *m_frontObservation = nullptr;
    QComboBox *m_backFunction = nullptr;
    QComboBox *m_backLocation = nullptr;
    QComboBox *m_backObservation = nullptr;
    QComboBox *m_frontSheaveLocation = nullptr;
    QDoubleSpinBox *m_frontSheaveDiameter = nullptr;
    QCheckBox *m_useBackSheave = nullptr;
    QComboBox *m_backSheaveLocation = nullptr;
    QDoubleSpinBox *m_backSheaveDiameter = nullptr;
    QTabWidget *m_shapeTabs = nullptr;
};
