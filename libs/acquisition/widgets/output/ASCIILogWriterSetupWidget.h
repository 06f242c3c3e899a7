#pragma once

#include "acquisition/output/ASCIILogWriterSetup.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Tvl::AppWidgets {
class SetupStreamDefsWidget;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::OrvixShared {

// Edits the ASCII log writer's set-up: mode, file or period-based naming, the two switches and
// the logged streams. The controls are the state: load fills them, setup builds a new set-up.
class ASCIILogWriterSetupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ASCIILogWriterSetupWidget(QWidget *parent = nullptr);
    ~ASCIILogWriterSetupWidget() override;

    // The streams are offered the items of the configuration.
    void load(const ASCIILogWriterSetup &setup, const SurveyConfig::SurveyConfiguration &configuration);
    ASCIILogWriterSetup setup() const;
    // Empty when acceptable, else the reason.
    QString validate() const;

private slots:
    void updateVisibility();
    void chooseFile();

private:
    qint32 currentMode() const;

    QComboBox *m_cmbMode = nullptr;
    QLabel *m_lblFile = nullptr;
    QLineEdit *m_edtFile = nullptr;
    QToolButton *m_btnBrowse = nullptr;
    QLabel *m_lblPrefix = nullptr;
    QLineEdit *m_edtPrefix = nullptr;
    QLabel *m_lblPeriod = nullptr;
    QComboBox *m_cmbPeriod = nullptr;
    QComboBox *m_cmbPeriodUTC = nullptr;
    QCheckBox *m_cbOnlyWhenRecording = nullptr;
    QCheckBox *m_cbWriteHeader = nullptr;
    QGroupBox *m_gbStreams = nullptr;
    AppWidgets::SetupStreamDefsWidget *m_streams = nullptr;
};

} // namespace Tvl::OrvixShared
