#pragma once

#include "tvlvtide/app/VTideSettings.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;
namespace Tvl::IO::Widgets {
class IPAddressComboBox;
}

// The virtual tide tool's settings: addresses, ports, rate, averaging period, position mode.
class DiaSettings : public QDialog
{
    Q_OBJECT

public:
    DiaSettings(const VTideSettings &settings, QWidget *parent = nullptr);
    ~DiaSettings() override;

    // From the defaults; one accepted position mode.
    VTideSettings settings() const;

private:
    Tvl::IO::Widgets::IPAddressComboBox *m_cmbIPIn = nullptr;
    Tvl::IO::Widgets::IPAddressComboBox *m_cmbIPOut = nullptr;
    QSpinBox *m_spPortIn = nullptr;
    QSpinBox *m_spPortOut = nullptr;
    QDoubleSpinBox *m_spOutputRate = nullptr;
    QSpinBox *m_spAveragingPeriod = nullptr;
    QSpinBox *m_spPosMode = nullptr;
};
