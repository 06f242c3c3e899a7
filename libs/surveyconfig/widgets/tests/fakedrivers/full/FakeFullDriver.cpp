/*
 * Gives the fake driver two systems and a set-up widget that edits one text in the driver
 * settings. The widget is loaded as it is created, and store() writes the text back under the key
 * that load() read.
 */
#include "FakeFullDriver.h"

#include "FakeSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QLineEdit>
#include <QVBoxLayout>

using Tvl::OrvixShared::DriverSystemDef;

QList<DriverSystemDef> FakeFullDriver::getSystemDefinitions(
    const Tvl::SurveyConfig::Devices::sDriverSettings &) const
{
    DriverSystemDef position;
    position.systemKind = 1;
    position.primary = true;
    position.name = QStringLiteral("Fake Position");
    position.channelMode = DriverSystemDef::OneChannel;
    position.channels = { { 200, QStringLiteral("Primary") }, { 201, QString() } };
    DriverSystemDef auxiliary;
    auxiliary.systemKind = 3;
    auxiliary.name = QStringLiteral("Fake Auxiliary");
    return { position, auxiliary };
}

Tvl::OrvixShared::ISetupWidget *FakeFullDriver::createSetupWidget(int deviceId,
    Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    // Created without a parent and not kept here, so the caller has to dispose of it.
    auto *widget = new FakeSetupWidget;
    widget->load(deviceId, settings, configuration);
    return widget;
}

FakeSetupWidget::FakeSetupWidget() : m_value(new QLineEdit(this))
{
    m_value->setObjectName(QStringLiteral("edtFakeValue"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_value);
}

void FakeSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    // A missing key reads as an empty text, which validate() then refuses until something is
    // typed.
    m_value->setText(settings->detailedSettings.value(QStringLiteral("FakeValue")).toString());
}

void FakeSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    settings->detailedSettings.insert(QStringLiteral("FakeValue"), m_value->text());
    // Replaces whatever method was loaded, even if the text is unchanged.
    settings->framingMethod = 7;
}

void FakeSetupWidget::validate(bool &bContinue)
{
    // The text is not trimmed, so a single space passes.
    bContinue = !m_value->text().isEmpty();
}
