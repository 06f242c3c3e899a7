#include "ASCIILoggerSetupWidget.h"

#include "acquisition/output/ASCIILogWriterSetup.h"
#include "acquisition/widgets/output/ASCIILogWriterSetupWidget.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QGroupBox>
#include <QVBoxLayout>

ASCIILoggerSetupWidget::ASCIILoggerSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ASCIILoggerSetupWidget"));
    setWindowTitle(tr("ASCII Logger"));
    auto *group = new QGroupBox(tr("ASCII Logging Setup"), this);
    m_editor = new Tvl::OrvixShared::ASCIILogWriterSetupWidget(group);
    (new QVBoxLayout(group))->addWidget(m_editor);
    (new QVBoxLayout(this))->addWidget(group);
}

ASCIILoggerSetupWidget::~ASCIILoggerSetupWidget() = default;

void ASCIILoggerSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    Tvl::OrvixShared::ASCIILogWriterSetup setup;
    if (settings) {
        setup.fromSettingsMap(settings->detailedSettings);
    }
    m_editor->load(setup, configuration);
}

void ASCIILoggerSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = m_editor->setup().toSettingsMap();
    }
}
