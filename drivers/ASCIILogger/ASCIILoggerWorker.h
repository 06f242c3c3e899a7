#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"
#include "acquisition/output/ASCIILogWriterSetup.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace Tvl::OrvixShared {
class ASCIILogWriter;
}

// Keeps one ASCII log writer configured from the device's set-up, the survey configuration
// and the program's project folder, and hands it every other bus message.
class ASCIILoggerWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    ASCIILoggerWorker();
    ~ASCIILoggerWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const Tvl::OrvixShared::ASCIILogWriter &writer() const { return *m_writer; }
    const QString &projectFolder() const { return m_projectFolder; }

private:
    void configureWriter();

    qint32 m_deviceId = 0;
    // A child, so that it and its timer move with the worker.
    Tvl::OrvixShared::ASCIILogWriter *m_writer = nullptr;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::OrvixShared::ASCIILogWriterSetup m_setup;
    QString m_projectFolder;
};
