#include "GenOutSetupWidget.h"

#include "decode/formats/ConfigLinkProviderSC.h"
#include "decode/formats/StreamDef.h"
#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

GenOutSetupWidget::GenOutSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GenOutSetupWidget"));
    setWindowTitle(tr("Generic Output Driver"));
    auto *group = new QGroupBox(tr("Output Setup"), this);
    m_editor = new Tvl::AppWidgets::SetupStreamDefsWidget(group);
    (new QVBoxLayout(group))->addWidget(m_editor);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Generic Output Driver. Please select output messages below."), this));
    layout->addWidget(group);
}

GenOutSetupWidget::~GenOutSetupWidget() = default;

void GenOutSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_provider = std::make_shared<Tvl::Decode::Fmt::ConfigLinkProviderSC>(configuration);
    Tvl::Decode::Fmt::StreamDefList streams;
    if (settings) {
        Tvl::Decode::Fmt::readStreamDefs(streams, settings->detailedSettings);
    }
    m_editor->setStreamDefinitions(m_provider, streams);
}

void GenOutSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings
            = Tvl::Decode::Fmt::writeStreamDefs(m_editor->streamDefinitions());
    }
}
