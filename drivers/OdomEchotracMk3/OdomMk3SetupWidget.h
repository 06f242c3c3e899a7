#pragma once

#include "OdomMk3Settings.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTabWidget;
class OdomMk3ItemPage;

// How the Mk3 annotates its paper roll.
class OdomMk3SetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit OdomMk3SetupWidget(QWidget *parent = nullptr);
    ~OdomMk3SetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    // What store would write.
    OdomMk3Settings formSettings() const;

private:
    void showSettings(const OdomMk3Settings &settings);
    void updateForm();
    void askForDefaults();

    QCheckBox *m_enable;
    QCheckBox *m_sameItems;
    QCheckBox *m_useUtc;
    QTabWidget *m_tabs;
    OdomMk3ItemPage *m_lineEnds;
    OdomMk3ItemPage *m_fixes;
    QPushButton *m_default;
};
