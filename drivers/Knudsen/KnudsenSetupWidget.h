#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;

// The Knudsen driver's one setting: the protocol edition the sounder speaks.
class KnudsenSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit KnudsenSetupWidget(QWidget *parent = nullptr);
    ~KnudsenSetupWidget() override;

    // An edition not in the list shows the first entry.
    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // The settings then hold the edition alone.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QComboBox *m_version = nullptr;
};
