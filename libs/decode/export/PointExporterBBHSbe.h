#pragma once

#include "decode/files/ExportSourceFile.h"
#include "decode/files/IPointExporter.h"

#include <memory>

namespace Tvl::Decode {

class CodecBBHSbe;

// Single-beam soundings as BBH text: into one file with a header line before each planned
// line's soundings, or into one file per planned line named after the line.
class PointExporterBBHSbe : public IPointExporter
{
public:
    explicit PointExporterBBHSbe(int codecMode);
    ~PointExporterBBHSbe() override;

    QString outputFileName(const QString &fileName, const QString &lineName, bool singleOutput,
        bool rejectedSideFile) override;
    bool namesOwnFiles(bool singleOutput) const override { return !singleOutput; }
    bool usesIndexEntry() const override { return false; }
    bool usesProjectLine() const override { return false; }
    bool writesNewFiles() const override { return true; }
    bool updatesInPlace() const override { return false; }
    QString defaultSuffix() const override { return QStringLiteral("pts"); }
    void setSourceFile(int fileId, const ExportSourceFile &source) override;
    bool open(const QString &path, int mode, int selection, bool singleOutput) override;
    bool isOpen() const override;
    bool writePing(const Data::PingResult &ping) override;
    bool updatePing(const Data::PingResult &) override { return false; }
    // File by file, the files are written at a normal end only; false when a line's file
    // could not be written or its name was refused.
    bool close(int reason) override;
    // File by file, each file that failed with its reason, one a line; a file written in part
    // is removed.
    QString errorText() const override;

    // A planned-line name as a file name inside the output folder: path separators and
    // characters Windows does not allow become "_"; empty for a name of dots only.
    static QString lineFileName(const QString &lineName);

    class ImplBase;
    class ImplSingleFile;
    class ImplFileByFile;

private:
    ImplBase &strategy(bool singleOutput);

    int m_mode;
    std::unique_ptr<ImplBase> m_impl;
};

} // namespace Tvl::Decode
