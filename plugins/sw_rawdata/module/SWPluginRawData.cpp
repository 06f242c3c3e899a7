/*
 * Carries a raw data run from the host application to the processing code and its outcome back.
 * execute passes its arguments on to processRawData, which turns the settings map into typed
 * settings, runs one Processor session with a result file exporter and packs status, warnings and
 * file names into an ExecuteResult. The two notification callbacks do nothing. m_busy brackets the
 * run and is what isActive reports.
 */
#include "SWPluginRawData.h"

#include "processing/ExporterTvlRes.h"
#include "processing/Processor.h"
#include "processing/ResultFileNames.h"

#include "mbeproc/MbeProcSettings.h"
#include "plugin/ApplicationInterface.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/log/LogFileSink.h"
#include "util/log/ProcessLog.h"

#include <memory>

using Tvl::Plugin::ExecuteResult;

int SWPluginRawData::initialize(Tvl::Plugin::ApplicationInterface *app)
{
    m_app = app;
    return 2;
}

void SWPluginRawData::onSelectedLineChanged(int, const QString &, int) { }

void SWPluginRawData::onProjectOpened(const QString &, const QString &, const QString &) { }

QString SWPluginRawData::getDescription()
{
    return tr("This plugin allows you to import Raw Data in Sweldra");
}

QString SWPluginRawData::getName()
{
    return tr("Raw Data Import");
}

QImage SWPluginRawData::getImage()
{
    return {};
}

QString SWPluginRawData::getVersion()
{
    return QStringLiteral("0.0.0.0");
}

Tvl::AppWidgets::ShortcutList SWPluginRawData::getShortcutActions()
{
    return {};
}

ExecuteResult SWPluginRawData::execute(
    const QVariantMap &settings, const QStringList &files, Tvl::Util::IProgress *progress)
{
    return processRawData(settings, files, progress);
}

bool SWPluginRawData::isActive()
{
    return m_busy;
}

ExecuteResult SWPluginRawData::processRawData(
    const QVariantMap &settingsMap, const QStringList &rawFiles, Tvl::Util::IProgress *progress)
{
    m_busy = true;
    Tvl::MbeProc::MbeProcSettings settings;
    settings.fromVariantMap(settingsMap);
    Tvl::Util::ProgressDummy noProgress;
    // A null progress is replaced by the dummy, so the code below can work with a reference
    // throughout.
    Tvl::Util::IProgress &sink = progress ? *progress : noProgress;
    sink.setText(tr("Process Raw Data"));
    // Comes before the prefix check, so point files are closed even for a run that is then
    // refused.
    if (m_app)
        m_app->closePointFiles();

    // Declared ahead of the session so that it outlives it; an empty path creates no sink.
    std::unique_ptr<Tvl::Util::LogFileSink> logFile;
    if (!settings.logFile.isEmpty())
        logFile = std::make_unique<Tvl::Util::LogFileSink>(settings.logFile);

    ExecuteResult result;
    // A prefix that is switched off counts as empty, whatever text the settings still hold.
    const QString prefix = settings.usePrefix ? settings.prefix : QString();
    if (!Tvl::MbeProc::ResultFileNames::isUsablePrefix(prefix)) {
        // The prefix becomes part of every file name: it must not lead out of the folder.
        Tvl::Util::ProcessLog::error(
            QStringLiteral("The result file prefix '%1' cannot be part of a file name").arg(prefix));
        result.status = ExecuteResult::Failed;
        m_busy = false;
        return result;
    }

    // The 0 turns splitting off, and a classification of 0 leaves the beams' own values in place.
    // The pointer is shared because the file list is read here after the session has ended.
    auto exporter = std::make_shared<Tvl::MbeProc::ExporterTvlRes>(0,
        settings.setClassification ? settings.classification : 0, settings.copyRawFiles, prefix);
    Tvl::MbeProc::Processor::eResult outcome;
    {
        // The inner scope ends the session before the exporter is asked for its files; the
        // warnings have to be fetched while the session still exists, and are returned for failed
        // runs too.
        Tvl::MbeProc::Processor session(settings, rawFiles);
        session.addExporter(exporter);
        outcome = session.execute(sink);
        result.message = session.warnings().join(QLatin1Char('\n'));
    }
    if (outcome == Tvl::MbeProc::Processor::AllFiles) {
        // Only what this call wrote: an older file of the same name is no new result.
        result.resultFiles = exporter->writtenFiles();
    } else {
        // Any outcome other than AllFiles counts as failure, and no result files are reported for
        // it.
        result.status = ExecuteResult::Failed;
    }
    m_busy = false;
    return result;
}
