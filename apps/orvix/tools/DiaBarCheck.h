#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "tools/sBarCheckSettings.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace Tvl::Data {
class PingResult;
}
namespace Display {
class ChartTableWidget;
}

namespace Tools {

// Compares, ping by ping, the height an echosounder measures on a bar with the height the
// bar hangs at: the water surface minus the bar depth.
class DiaBarCheck : public QDialog, public Tvl::OrvixShared::IModuleInterface
{
    Q_OBJECT

public:
    explicit DiaBarCheck(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaBarCheck() override;

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void addPing(const Tvl::Data::PingResult &ping);
    void rebuildChart();
    // The header line of Copy Data.
    QString copyCaption() const;
    void copyData();
    // What the set-up dialog gives back after OK.
    void applySetup(const sBarCheckSettings &settings);

    const sBarCheckSettings &settings() const { return m_settings; }
    Display::ChartTableWidget *chart() const { return m_chart; }
    QDoubleSpinBox *barDepthBox() const { return m_spBarDepth; }
    QLabel *waterlineLabel() const { return m_lbWLHeight; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Runs the set-up dialog; false on Cancel. Tests answer it themselves.
    virtual bool editSettings(sBarCheckSettings &settings);

private:
    void buildForm();
    void refreshLabels();
    void takeSourceValue(const Tvl::Data::IData &item);
    void saveSettings();

    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    sBarCheckSettings m_settings;
    QDoubleSpinBox *m_spBarDepth = nullptr;
    QLabel *m_lbBarDepthInfo = nullptr;
    QLabel *m_lbWLHeightInfo = nullptr;
    QLabel *m_lbWLHeight = nullptr;
    Display::ChartTableWidget *m_chart = nullptr;
    QPushButton *m_btnTrack = nullptr;
    bool m_refreshing = false;
};

} // namespace Tools
