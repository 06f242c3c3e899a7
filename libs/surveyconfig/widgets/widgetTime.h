#pragma once

#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace Tvl::SurveyConfigWidgets {

// The page of a time system: its name, state and offset location. Works on a copy of the
// system that storeItem hands back whole.
class widgetTime : public widgetBase
{
    Q_OBJECT

public:
    widgetTime(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetTime() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemTime; }
    int getSystemKind() override { return SurveyConfig::SystemKindTime; }
    QString pageTitle() override;

public slots:
    void onWidgetChanged(QWidget *widget) override;

private:
    void storeControls();

    SurveyConfig::SystemTime m_system;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbLocation = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
