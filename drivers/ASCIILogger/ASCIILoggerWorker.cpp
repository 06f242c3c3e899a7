#include "ASCIILoggerWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/output/ASCIILogWriter.h"
#include "acquisition/settings/GlobalSettings.h"
#include "surveyconfig/DeviceDriverSettings.h"

ASCIILoggerWorker::ASCIILoggerWorker()
    : m_writer(new Tvl::OrvixShared::ASCIILogWriter(this))
{ }

ASCIILoggerWorker::~ASCIILoggerWorker() = default;

void ASCIILoggerWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    if (setup.globalSettings) {
        m_projectFolder = setup.globalSettings->ProjectFolder;
    }
    m_setup = Tvl::OrvixShared::ASCIILogWriterSetup();
    if (setup.driverSettings) {
        m_setup.fromSettingsMap(setup.driverSettings->detailedSettings);
    }
    if (setup.surveyConfiguration) {
        m_configuration = *setup.surveyConfiguration;
    }
    configureWriter();
}

void ASCIILoggerWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void ASCIILoggerWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *global = message.asGlobalSettings()) {
        m_projectFolder = global->ProjectFolder;
        configureWriter();
    } else if (const auto *config = message.asSurveyConfig()) {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        if (configuration.loadFromByteArray(config->configurationXml())) {
            m_configuration = configuration;
            configureWriter();
        }
    } else {
        m_writer->processMessage(message);
    }
}

void ASCIILoggerWorker::configureWriter()
{
    m_writer->setSetup(m_setup, m_configuration, m_projectFolder);
}
