#pragma once

#include "planning/widgets/IPlannedLineExportSettingsDialog.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

namespace Tvl::Planning {

struct MOOSBhvSettings;

// The MOOS-IvP behaviour file's settings: reference point, waypoint CRS, the
// behaviour parameters and the mission end.
class DiaExportLineMOOSBhv : public QDialog, public IPlannedLineExportSettingsDialog
{
    Q_OBJECT
    Q_INTERFACES(Tvl::Planning::IPlannedLineExportSettingsDialog)

public:
    explicit DiaExportLineMOOSBhv(QWidget *parent = nullptr);
    ~DiaExportLineMOOSBhv() override;

    void setSettings(const PlannedLineExportSettings &settings) override;
    QVariantMap specificSettings() const override;

    void accept() override;
    void reject() override;

private:
    void showSettings(const MOOSBhvSettings &moos);
    void updateEnabled();
    QDoubleSpinBox *addSpin(const QString &name, double maximum);

    QRadioButton *m_refFirst;
    QRadioButton *m_refUser;
    QLineEdit *m_lat;
    QLineEdit *m_lon;
    QComboBox *m_crs;
    QDoubleSpinBox *m_speed;
    QDoubleSpinBox *m_capture;
    QDoubleSpinBox *m_slip;
    QDoubleSpinBox *m_lead;
    QDoubleSpinBox *m_leadDamper;
    QRadioButton *m_endFirst;
    QRadioButton *m_endLast;
    QRadioButton *m_endRef;
};

} // namespace Tvl::Planning
