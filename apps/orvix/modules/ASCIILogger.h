#pragma once

#include "modules/ModuleBase.h"
#include "modules/SystemChangeMask.h"

#include <QString>

#include <memory>

namespace Tvl::OrvixShared {
class ASCIILogWriter;
class GlobalSettings;
} // namespace Tvl::OrvixShared

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Keeps the ASCII log writer fed: set-up, configuration and log folder when they
// change, every other bus message as data.
class ASCIILogger : public ModuleBase
{
    Q_OBJECT

public:
    // The configuration changes that alter what the writer's streams can reach.
    static constexpr uint32_t writerRelevantChanges = systemRelevantChanges;

    ASCIILogger();
    ~ASCIILogger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const Tvl::OrvixShared::ASCIILogWriter &writer() const { return *m_writer; }
    const Tvl::SurveyConfig::SurveyConfiguration &configuration() const { return *m_configuration; }
    // How many times the writer was given a new set-up (for the module's own checks).
    int configureCount() const { return m_configureCount; }

signals:
    // The writer's open or write failure, empty once it writes again or the log is off;
    // emitted on each change.
    void failureChanged(const QString &text);

private:
    void configureWriter();
    void reportWriterFailure();
    void onSurveyConfig(const Tvl::OrvixShared::OrvixMessage &message);

    // Owned as a child; the destructor drops the copies first, then the writer.
    Tvl::OrvixShared::ASCIILogWriter *m_writer = nullptr;
    std::unique_ptr<Tvl::SurveyConfig::SurveyConfiguration> m_configuration;
    std::unique_ptr<Tvl::OrvixShared::GlobalSettings> m_settings;
    int m_configureCount = 0;
    QString m_reportedFailure;
};
