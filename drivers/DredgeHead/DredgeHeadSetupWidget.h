#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// Chooses the multibeam system, the four heads' locations and widths, the number of
// swaths averaged and the despike share.
class DredgeHeadSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit DredgeHeadSetupWidget(QWidget *parent = nullptr);
    ~DredgeHeadSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QComboBox *multibeamBox() const { return m_multibeam; }
    QComboBox *headLocationBox(int index) const { return m_locations[static_cast<size_t>(index)]; }
    QDoubleSpinBox *headWidthBox(int index) const { return m_widths[static_cast<size_t>(index)]; }
    QSpinBox *swathBox() const { return m_swaths; }
    QSpinBox *despikeBox() const { return m_despike; }

private:
    QComboBox *m_multibeam;
    std::array<QComboBox *, 4> m_locations {};
    std::array<QDoubleSpinBox *, 4> m_widths {};
    QSpinBox *m_swaths;
    QSpinBox *m_despike;
};
