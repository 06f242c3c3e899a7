/*
 * Holds the settings of one export together with the exporter for their format, works out the
 * output names and owns the output file. A job has at most one file open: openOutputFile() closes
 * the previous one first, and the destructor closes the last. Failures to open are collected in
 * m_errors.
 */
#include "export/ExportJob.h"

#include "export/ExporterBinaryDump.h"
#include "export/ExporterGenericASCII.h"
#include "export/ExporterOdomDSO.h"
#include "export/ExporterS7K.h"
#include "export/ExporterXTF.h"
#include "export/IExporter.h"

#include "util/FilePaths.h"

#include <QFile>
#include <QFileInfo>

namespace GenericExport {

ExportJob::ExportJob(const ExportSettings &settings)
    : ExportJob(settings, createExporter(settings.ExportFormatID, settings.AdvancedSettings))
{ }

ExportJob::ExportJob(const ExportSettings &settings, std::unique_ptr<IExporter> exporter)
    : m_settings(settings)
    , m_exporter(std::move(exporter))
{
    // An exporter can insist on run-in and run-out data. Only the job's own copy of the settings
    // is changed.
    if (m_exporter != nullptr && m_exporter->forcesRunInOut())
        m_settings.IncludeRunInOut = true;
}

ExportJob::~ExportJob()
{
    closeOutput();
}

std::unique_ptr<IExporter> ExportJob::createExporter(int formatId, const QVariantMap &advanced)
{
    switch (formatId) {
    case ExportSettings::FormatS7K:
        return std::make_unique<ExporterS7K>(advanced);
    case ExportSettings::FormatBinaryDump:
        return std::make_unique<ExporterBinaryDump>();
    case ExportSettings::FormatGenericASCII:
        return std::make_unique<ExporterGenericASCII>();
    case ExportSettings::FormatOdomDSO:
        return std::make_unique<ExporterOdomDSO>();
    case ExportSettings::FormatXTF:
        return std::make_unique<ExporterXTF>(advanced);
    default:
        // An unknown format gives no exporter, which is why the job checks m_exporter for null
        // before using it.
        return nullptr;
    }
}

QString ExportJob::outputFileName(const QString &inputPath) const
{
    const QString extension
        = m_exporter != nullptr ? m_exporter->fileExtension(inputPath) : QString();
    // Only the last suffix of the input is dropped: line.001.db with the extension xtf becomes
    // line.001.xtf in the export folder.
    return Tvl::Util::joinPath(
        m_settings.ExportPath, QFileInfo(inputPath).completeBaseName() + "." + extension);
}

QStringList ExportJob::existingOutputFiles() const
{
    QStringList names;
    // ExportPath has two meanings: the output file itself when exporting to a single file,
    // otherwise the folder that outputFileName() puts its names in.
    if (m_settings.ExportToSingleFile) {
        const QFileInfo single(m_settings.ExportPath);
        if (!m_settings.ExportPath.isEmpty() && single.exists())
            names << single.fileName();
        return names;
    }
    for (const QString &input : m_settings.InputFiles) {
        const QFileInfo output(outputFileName(input));
        if (output.exists())
            names << output.fileName();
    }
    return names;
}

bool ExportJob::openOutputFile(const QString &path)
{
    closeOutput();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_errors << QStringLiteral("Failed to open output file '%1'").arg(QFileInfo(path).fileName());
        return false;
    }
    // The file becomes the job's output only once it is open; after a failure m_output stays null.
    m_output = std::move(file);
    return true;
}

// Returns false only if the final flush fails. Calling it with no file open does nothing and
// counts as success.
bool ExportJob::closeOutput()
{
    if (m_output == nullptr)
        return true;
    bool flushed = true;
    if (m_output->isOpen()) {
        // The flush comes before close() so that its result can be reported to the caller.
        flushed = m_output->flush();
        m_output->close();
    }
    m_output.reset();
    return flushed;
}

} // namespace GenericExport
