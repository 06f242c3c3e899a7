#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class ZFSetup;

// The Z+F driver's offline settings: scanner address, PPS timing, the
// scanner's filtering and low-latency processing.
class ZFSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit ZFSetupWidget(QWidget *parent = nullptr);
    ~ZFSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // The detailed settings then hold the four values alone.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QCheckBox *usePpsBox() const { return m_usePps; }
    QCheckBox *filteringBox() const { return m_filtering; }
    QCheckBox *lowLatencyBox() const { return m_lowLatency; }
    QLineEdit *addressEdit() const { return m_address; }
    QPushButton *defaultButton() const { return m_default; }

protected:
    // True when the user wants the defaults shown.
    virtual bool askLoadDefaults();

private:
    void show(const ZFSetup &setup);

    QCheckBox *m_usePps = nullptr;
    QCheckBox *m_filtering = nullptr;
    QCheckBox *m_lowLatency = nullptr;
    QLineEdit *m_address = nullptr;
    QPushButton *m_default = nullptr;
};
