#pragma once

#include "math/CRSDef.h"
#include "mbeproc/MbeProcSettings.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::ProcWidgets {

class SurveyConfigFileWidget;
class TrajectoryWidget;

// How raw files are processed before they are added to a project: the survey configuration,
// the sound-velocity source and an optional outside trajectory.
class MbeProcSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // Values of the sound-velocity source.
    static constexpr int SvpInternal = 1;
    static constexpr int SvpConfiguration = 2;
    static constexpr int SvpAdvanced = 4;

    explicit MbeProcSettingsWidget(QWidget *parent = nullptr);
    ~MbeProcSettingsWidget() override;

    void setProjectCRS(const Math::CRSDef &crs);
    void setDefaultFolder(const QString &folder);
    // The list is the owner's and must outlive the widget; null or empty for none.
    void setSettings(const MbeProc::MbeProcSettings &settings, const QStringList *rawFiles);
    MbeProc::MbeProcSettings getSettings() const;
    bool isComplete() const;
    bool validate(bool showMessages);

    // The raw file that stands for all when the internal profiles are counted.
    static int examinedFileIndex(int fileCount) { return fileCount / 2; }
    int internalSvpCount() const { return m_internalSvpCount; }
    SurveyConfigFileWidget *configWidget() const { return m_configWidget; }
    TrajectoryWidget *trajectoryWidget() const { return m_trajectoryWidget; }

signals:
    void isModified();

private slots:
    void onConfigModified();
    void onModified();
    void onAdvancedSvp();
    void enableControls();

private:
    void showSvp();
    void updateTrajectory();
    void giveOffsetLocations();
    bool fail(bool showMessages, const QString &message);

    int m_internalSvpCount = 0;
    std::shared_ptr<SurveyConfig::SurveyConfiguration> m_configuration;
    const QStringList *m_rawFiles = nullptr;
    MbeProc::MbeProcSettings m_settings;
    QString m_rawDataFolder;
    QString m_defaultFolder;
    Math::CRSDef m_projectCrs;

    SurveyConfigFileWidget *m_configWidget = nullptr;
    QRadioButton *m_rbConfig = nullptr;
    QRadioButton *m_rbInternal = nullptr;
    QRadioButton *m_rbAdvanced = nullptr;
    QLabel *m_lbAdvanced = nullptr;
    QPushButton *m_btnAdvanced = nullptr;
    TrajectoryWidget *m_trajectoryWidget = nullptr;
};

} // namespace Tvl::ProcWidgets
