#pragma once

#include "NmeaSignCheck.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <memory>

class QComboBox;

namespace Ui {
class NmeaSetupWidget;
}

// The NMEA driver's advanced settings: which sentence feeds the position, USBL,
// motion and depth systems, and whether heading-only sentences fill attitude and
// heave with zeros. Shows the chosen motion sentence's sign convention and warns
// when the device's motion system is set up the other way round.
class NmeaSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit NmeaSetupWidget(QWidget *parent = nullptr);
    ~NmeaSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' DetailedSettings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    // Always accepts; warns first when the signs disagree.
    void validate(bool &bContinue) override;

public slots:
    void checkForAccept(bool *bContinue);

private slots:
    void refreshSignInfo();

private:
    void fillChoices();
    qint32 currentMotionId() const;
    static qint32 currentId(const QComboBox &combo);
    static void selectId(QComboBox &combo, qint32 id);

    std::unique_ptr<Ui::NmeaSetupWidget> m_ui;
    NmeaSignCheck m_signs;
};
