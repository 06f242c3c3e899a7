#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace Display {

// Edits the line indicator's time range, horizontal range, precision and vessel opacity.
class DiaSetupLineIndicatorWidget : public QDialog
{
    Q_OBJECT

public:
    DiaSetupLineIndicatorWidget(double timeRange, double horRange, int precision,
        int vehicleOpacity, QWidget *parent = nullptr);
    ~DiaSetupLineIndicatorWidget() override;

    double timeRange() const { return m_timeRange; }
    double horRange() const { return m_horRange; }
    int precision() const { return m_precision; }
    int vehicleOpacity() const { return m_opacity; }

    QDoubleSpinBox *timeRangeBox() const { return m_spTimeRange; }
    QDoubleSpinBox *horRangeBox() const { return m_spHorRange; }
    QSpinBox *precisionBox() const { return m_spPrecision; }
    QComboBox *transparencyBox() const { return m_cmbTransparency; }

    void accept() override;

private:
    void buildForm();
    void fillTransparencyCombo();
    void storeValues();

    double m_timeRange;
    double m_horRange;
    int m_precision;
    int m_opacity;
    QDoubleSpinBox *m_spTimeRange = nullptr;
    QDoubleSpinBox *m_spHorRange = nullptr;
    QSpinBox *m_spPrecision = nullptr;
    QComboBox *m_cmbTransparency = nullptr;
};

} // namespace Display
