#pragma once

#include "export/ExportSettings.h"

#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace GenericExport {

class IExporter;

// One export: the settings, the exporter of their format and the output file open now.
class ExportJob
{
public:
    explicit ExportJob(const ExportSettings &settings);
    // With a given exporter in place of the one of the format id.
    ExportJob(const ExportSettings &settings, std::unique_ptr<IExporter> exporter);
    ~ExportJob();
    ExportJob(const ExportJob &) = delete;
    ExportJob &operator=(const ExportJob &) = delete;

    // Null for an unknown format id.
    static std::unique_ptr<IExporter> createExporter(int formatId, const QVariantMap &advanced);

    const ExportSettings &settings() const { return m_settings; }
    ExportSettings &settings() { return m_settings; }
    IExporter *exporter() const { return m_exporter.get(); }
    QFile *output() const { return m_output.get(); }

    // The per-file output of an input file: its name without the last suffix, the format's
    // extension, in the export folder.
    QString outputFileName(const QString &inputPath) const;
    // File names, without folders, of the outputs that exist already.
    QStringList existingOutputFiles() const;

    bool openOutputFile(const QString &path);
    // False when data that was written could not be flushed to the file.
    bool closeOutput();

    void addError(const QString &text) { m_errors << text; }
    const QStringList &errors() const { return m_errors; }

private:
    ExportSettings m_settings;
    std::unique_ptr<IExporter> m_exporter;
    std::unique_ptr<QFile> m_output;
    QStringList m_errors;
};

} // namespace GenericExport
