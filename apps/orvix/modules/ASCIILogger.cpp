/*
 * Feeds bus messages to an ASCII log writer and keeps the settings and survey configuration that
 * the writer is set up with. Both arrive as messages themselves and are copied into members before
 * configureWriter passes them on; other messages go straight to the writer. After a message is
 * handled, the writer's error state is compared with the last one reported.
 */
#include "modules/ASCIILogger.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/output/ASCIILogWriter.h"
#include "acquisition/settings/GlobalSettings.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/SurveyConfiguration.h"

using namespace Tvl;
using namespace Tvl::OrvixShared;

ASCIILogger::ASCIILogger()
    : m_writer(new ASCIILogWriter(this))
    , m_configuration(std::make_unique<SurveyConfig::SurveyConfiguration>())
    , m_settings(std::make_unique<GlobalSettings>())
{ }

ASCIILogger::~ASCIILogger()
{
    m_settings.reset();
    m_configuration.reset();
    delete m_writer;
}

QVector<qint32> ASCIILogger::subscribedKinds() const
{
    return { 504, 503, 100, 101 };
}

void ASCIILogger::receiveMessage(const OrvixMessage &message)
{
    // The module's own messages are dropped, so its output cannot come back in as input.
    if (message.senderId() == moduleId())
        return;
    switch (message.dataKind()) {
    case GlobalSettings::Kind:
        if (const auto *settings = message.dataAs<GlobalSettings>()) {
            *m_settings = *settings;
            configureWriter();
        }
        break;
    case Message_SurveyConfig::Kind:
        onSurveyConfig(message);
        break;
    default:
        m_writer->processMessage(message);
        break;
    }
    reportWriterFailure();
}

void ASCIILogger::reportWriterFailure()
{
    // A log turned off loses nothing, whatever its last file did.
    const QString text = m_settings->ASCIILogWriter.Mode == ASCIILogWriterSetup::ModeNotUsed
        ? QString()
        : m_writer->errorText();
    // Only a change is signalled: a repeated error stays quiet, and an empty text tells that the
    // failure is over.
    if (text == m_reportedFailure)
        return;
    m_reportedFailure = text;
    emit failureChanged(text);
}

void ASCIILogger::onSurveyConfig(const OrvixMessage &message)
{
    const auto *item = message.dataAs<Message_SurveyConfig>();
    if (!item)
        return;
    SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration)
        return;
    // The comparison must come before the assignment, after which no difference would be left to
    // find.
    const uint32_t changes = m_configuration->compareChanges(*configuration);
    *m_configuration = *configuration;
    if (changes & writerRelevantChanges)
        configureWriter();
}

void ASCIILogger::configureWriter()
{
    ++m_configureCount;
    m_writer->setSetup(m_settings->ASCIILogWriter, *m_configuration, m_settings->ProjectFolder);
}
