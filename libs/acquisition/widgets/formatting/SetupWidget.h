#pragma once

#include "decode/formats/Setup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Tvl::OrvixShared::ItFmt {

// Edits the units, position form and precisions of the item formatting. The controls are the
// state: load fills them, setup builds a new set-up from them; members without a control keep
// the defaults.
class SetupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SetupWidget(QWidget *parent = nullptr);
    ~SetupWidget() override;

    void load(const Setup &setup);
    Setup setup() const;

private slots:
    void askForDefaults();

private:
    QSpinBox *m_spPrecision = nullptr;
    QComboBox *m_cmbSpeedUnits = nullptr;
    QComboBox *m_cmbSpeedOfSoundUnits = nullptr;
    QComboBox *m_cmbDistanceUnits = nullptr;
    QComboBox *m_cmbGeoPosFormat = nullptr;
    QSpinBox *m_spProjPos = nullptr;
    QLabel *m_lbCRSUnit = nullptr;
    QPushButton *m_btnDefault = nullptr;
};

} // namespace Tvl::OrvixShared::ItFmt
