#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class RieglSetup;

// The RIEGL driver's offline settings: address, PPS timing, GPS-to-UTC
// conversion and the horizontal step of panning scans; and the scanner's login access code,
// which goes to the secret store rather than into the driver settings.
class RieglSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit RieglSetupWidget(QWidget *parent = nullptr);
    ~RieglSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    // Refuses an access code that is not four letters.
    void validate(bool &bContinue) override;

    QCheckBox *usePpsBox() const { return m_usePps; }
    QCheckBox *gpsToUtcBox() const { return m_gpsToUtc; }
    QLineEdit *addressEdit() const { return m_address; }
    QDoubleSpinBox *stepBox() const { return m_step; }
    QPushButton *defaultButton() const { return m_default; }
    QLineEdit *accessCodeEdit() const { return m_accessCode; }

protected:
    virtual bool askLoadDefaults();

private:
    void show(const RieglSetup &setup);

    QCheckBox *m_usePps = nullptr;
    QCheckBox *m_gpsToUtc = nullptr;
    QLineEdit *m_address = nullptr;
    QDoubleSpinBox *m_step = nullptr;
    QPushButton *m_default = nullptr;
    QLineEdit *m_accessCode = nullptr;
    // The code as loaded: only a changed one is stored.
    QString m_loadedCode;
};
