#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QTimer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tide file of a device and the time zone its times are written in, with a
// scan of the file's range against the current time.
class TideFileSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit TideFileSetupWidget(QWidget *parent = nullptr);
    ~TideFileSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Rate and format go back to their defaults.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    void loadSettings(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration)
    {
        load(deviceId, settings, configuration);
    }

    // What a file chosen with the browse button does.
    void setFileName(const QString &fileName);
    void scanFileInfo();
    void refreshStatus();
    // Standard UTC offsets in seconds with the first zone's name, ascending.
    static QList<std::pair<int, QString>> timeZoneOffsets();

private:
    void browse();
    void showInfo(bool visible);
    int selectedOffset() const;

    QLineEdit *m_fileName;
    QComboBox *m_utcOffset;
    QLabel *m_firstRecordTitle;
    QLabel *m_firstRecord;
    QLabel *m_lastRecordTitle;
    QLabel *m_lastRecord;
    QLabel *m_recordCountTitle;
    QLabel *m_recordCount;
    QLabel *m_statusTitle;
    QLabel *m_status;
    QString m_selectedFilter;
    bool m_scanValid = false;
    // Names the file and what was not read when the scanned file was cut while read.
    QString m_scanError;
    double m_firstTime = 0.0;
    double m_lastTime = 0.0;
    QTimer m_statusTimer { this };
};
