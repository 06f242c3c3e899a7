/*
 * Declares a dialog that takes a D3DSettings record in through the constructor or setSettings()
 * and hands one back by value from settings(). The class keeps no D3DSettings member, so in
 * between the values live in the form's widgets. The survey configuration and the global settings
 * are reached through const references held for the dialog's whole life.
 */
#pragma once

#include "display3d/D3DSettings.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTabWidget;

namespace Tvl::OrvixShared {
class GlobalSettings;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::View {
class ColorMapWidget;
}
namespace Tvl::Widgets {
class QCheckComboBox;
}

// Edits one 3-D display settings record: vehicles, tracking, view, point cloud and colours.
class DiaSetup3DWidget : public QDialog
{
    Q_OBJECT

public:
    DiaSetup3DWidget(const D3DSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::OrvixShared::GlobalSettings &globalSettings, QWidget *parent = nullptr);
    ~DiaSetup3DWidget() override;

    D3DSettings settings() const;
    void setSettings(const D3DSettings &settings);

    void accept() override;
    // QDialog also calls this for Escape and for closing the window, so both take this path.
    void reject() override;

    // Asks before Restore Defaults; a Yes unless replaced.
    void setConfirmation(std::function<bool(const QString &)> confirm);

private:
    void buildForm();
    void onButtonClicked(QAbstractButton *button);
    void updateEnabledState();
    void storeDialogState();

    // Both members are references, so the objects given to the constructor must outlive the
    // dialog.
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    const Tvl::OrvixShared::GlobalSettings &m_globalSettings;
    // Whatever the callable captures by reference must live as long as the dialog keeps it.
    std::function<bool(const QString &)> m_confirm;

    // Every widget pointer from here on starts null, so a method that reads one needs the form
    // built first.
    Tvl::Widgets::QCheckComboBox *m_visibleVehicles = nullptr;
    QCheckBox *m_track = nullptr;
    QComboBox *m_trackItem = nullptr;
    QTabWidget *m_tabs = nullptr;
    QDoubleSpinBox *m_verticalScale = nullptr;
    QSpinBox *m_maxAge = nullptr;
    QCheckBox *m_showZScaleSlider = nullptr;
    QCheckBox *m_showPointSizeSlider = nullptr;
    Tvl::Widgets::QCheckComboBox *m_visibleSystems = nullptr;
    QSpinBox *m_pointSize = nullptr;
    QCheckBox *m_showRejected = nullptr;
    QCheckBox *m_useShading = nullptr;
    QCheckBox *m_showBeamRays = nullptr;
    QLabel *m_every = nullptr;
    QSpinBox *m_everyBeam = nullptr;
    QLabel *m_beams = nullptr;
    QComboBox *m_maxPoints = nullptr;
    QComboBox *m_colorMode = nullptr;
    Tvl::View::ColorMapWidget *m_colorMap = nullptr;
    QDoubleSpinBox *m_minBathy = nullptr;
    QDoubleSpinBox *m_maxBathy = nullptr;
    QDoubleSpinBox *m_minIntensity = nullptr;
    QDoubleSpinBox *m_maxIntensity = nullptr;
    QDoubleSpinBox *m_minQuality = nullptr;
    QDoubleSpinBox *m_maxQuality = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
