#pragma once

#include "acquisition/items/DelHeaveLoggerStatus.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/results/LoggerStatus.h"
#include "displaybase/OrvixWidgetBase.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <functional>

class QLabel;
class QTableWidget;

namespace Display {

// The I/O status display: recording state, file growth, the delayed-heave logger and per
// system the item count, rate and age of the newest data.
class RawDataStatusWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit RawDataStatusWidget(QWidget *parent = nullptr);
    ~RawDataStatusWidget() override;

    int displayType() const override { return 101; }
    QString displayName() const override { return QStringLiteral("IOStatus"); }
    QVariantMap getSettings() const override { return {}; }
    void setSettings(const QVariantMap &) override { }
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    void setBackgroundColor(const QColor &color) override;
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    // The clock the ages are measured against (the process clock unless set).
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

    static QString recordingStateText(int state);
    static QString autoLoggingText(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void setElided(QLabel *label, const QString &text);
    void rebuildRows();
    void refresh();
    void refreshStatusLine();
    void refreshSystems();
    QString fileLabelText(bool raw) const;

    QLabel *m_status = nullptr;
    QLabel *m_delHeaveCaption = nullptr;
    QLabel *m_delHeave = nullptr;
    QLabel *m_rawFile = nullptr;
    QLabel *m_resultFile = nullptr;
    QTableWidget *m_table = nullptr;

    Tvl::OrvixShared::RawDataStatus m_rawStatus;
    Tvl::Data::LoggerStatus m_logger;
    Tvl::Data::LoggerStatus m_previousLogger;
    Tvl::OrvixShared::DelHeaveLoggerStatus m_delHeaveStatus;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    QColor m_background = Qt::white;
    std::function<double()> m_clock;
};

} // namespace Display
