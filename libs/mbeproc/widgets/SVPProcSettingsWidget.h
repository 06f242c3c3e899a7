#pragma once

#include "mbeproc/SVPSettings.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

namespace Tvl::ProcWidgets {

// Chooses how profiles of a sound-velocity collection are picked per ping, and the collection.
class SVPProcSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SVPProcSettingsWidget(QWidget *parent = nullptr);
    ~SVPProcSettingsWidget() override;

    void setSettings(const MbeProc::SVPSettings &settings);
    // Source 4 with the chosen method and file; the time gate and range keep their defaults.
    MbeProc::SVPSettings getSettings() const;

    void saveState(QSettings &settings, const QString &group) const;
    bool restoreState(QSettings &settings, const QString &group);

private:
    void onBrowse();
    void onNew();
    void onStartEditor();

    QRadioButton *m_onTime = nullptr;
    QRadioButton *m_onTimeOlder = nullptr;
    QRadioButton *m_onTimeInterpolated = nullptr;
    QRadioButton *m_onPosClosest = nullptr;
    QCheckBox *m_alwaysValid = nullptr;
    QDoubleSpinBox *m_validBefore = nullptr;
    QDoubleSpinBox *m_validAfter = nullptr;
    QLineEdit *m_file = nullptr;
    QPushButton *m_startEditor = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_browse = nullptr;
};

} // namespace Tvl::ProcWidgets
