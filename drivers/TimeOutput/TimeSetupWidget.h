#pragma once

#include "TimeSetup.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;
class QLabel;

// Chooses the time message and when it goes out around the second.
class TimeSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit TimeSetupWidget(QWidget *parent = nullptr);
    ~TimeSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    TimeSetup setupFromForm() const;

private:
    void updateInformation();

    QComboBox *m_message = nullptr;
    QLabel *m_information = nullptr;
    QComboBox *m_amount = nullptr;
    QComboBox *m_beforeAfter = nullptr;
    QLabel *m_timing = nullptr;
    QLabel *m_warning = nullptr;
};
