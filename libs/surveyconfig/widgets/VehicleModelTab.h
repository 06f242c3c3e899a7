#pragma once

#include "surveyconfig/vehicle/VehicleShape3D.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The 3-D model folder: "3DModels" in the suite's machine-wide data folder; never created.
QString vehicleModelFolder();
// Names of the "*.obj" and "*.3ds" files directly in that folder, sorted without regard to case.
QStringList vehicleModelFiles();

// The vehicle page's "3D Model" tab: how the 3-D displays draw the vehicle. What the user did
// not change is stored back as loaded, also a mode or file the lists do not offer.
class VehicleModelTab : public QWidget
{
    Q_OBJECT

public:
    VehicleModelTab(bool restricted, QWidget *parent);

    void load(const SurveyConfig::VehicleShape3D &model);
    SurveyConfig::VehicleShape3D store() const;
    void reloadModelFolder();

private:
    void buildForm();
    void fillModelFileList();
    void updateControls();

    bool m_restricted = false;
    SurveyConfig::VehicleShape3D m_loaded;
    bool m_modeChosen = false;
    bool m_fileChosen = false;
    QComboBox *m_cmbMode = nullptr;
    QLabel *m_lbFile = nullptr;
    QComboBox *m_cmbFile = nullptr;
    QToolButton *m_btnRefresh = nullptr;
    QToolButton *m_btnExplore = nullptr;
    QGroupBox *m_gbTransformation = nullptr;
    QCheckBox *m_rows[3] = {};
    // Row by row (translate, rotate, scale), each starboard (Y), forward (X), up (Z).
    Widgets::QDoubleSpinBoxEx *m_boxes[3][3] = {};
};

} // namespace Tvl::SurveyConfigWidgets
