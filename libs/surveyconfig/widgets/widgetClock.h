#pragma once

#include "surveyconfig/settings/ClockSettings.h"
#include "surveyconfig/widgets/widgetBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Tvl::SurveyConfigWidgets {

// The page of the clock settings: no synchronisation, a system's decoded time or an NTP
// server, and whether the operating system's clock is set too. Settings whose controls the
// user did not change come back as stored.
class widgetClock : public widgetBase
{
    Q_OBJECT

public:
    widgetClock(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetClock() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeClockSettings; }
    QString pageTitle() override;

signals:
    void clockSyncSystemChanged(Tvl::SurveyConfig::ClockSettings::eClockSyncMode mode, int nSyncSystemID);

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    struct Shown
    {
        int mode = -1;
        int systemIndex = -1;
        int intervalIndex = -1;
        bool windows = false;
    };

    void buildForm();
    int shownMode() const;
    int shownSystemId() const;

    SurveyConfig::ClockSettings m_settings;
    bool m_isAdmin = false;
    bool m_timeServiceOn = false;
    Shown m_shown;

    QRadioButton *m_rbNotUsed = nullptr;
    QRadioButton *m_rbSyncSystem = nullptr;
    QRadioButton *m_rbSyncNTP = nullptr;
    QLabel *m_lbSyncSystem = nullptr;
    QComboBox *m_cmbSyncSystem = nullptr;
    QLabel *m_lbSyncInterval = nullptr;
    QComboBox *m_cmbSyncInterval = nullptr;
    QLabel *m_lbNTPServer = nullptr;
    QLineEdit *m_edtNTPServer = nullptr;
    QCheckBox *m_cbSyncWindows = nullptr;
    QLabel *m_lbTip = nullptr;
    QLabel *m_lbWarningAdminRights = nullptr;
    QLabel *m_lbWarningWinClockSync = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
