#pragma once

#include "data/IData.h"

#include <QString>

class QIODevice;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace GenericExport {

struct ExportPacket;
struct ExportSettings;

// One output format of the export of recorded raw files. The export job calls prepare once,
// then per input file beginFile, the write calls and endFile, and finish at the end.
class IExporter
{
public:
    virtual ~IExporter();

    virtual int formatId() const = 0;
    virtual QString formatName() const = 0;
    // Without the point.
    virtual QString fileExtension(const QString &inputPath) const = 0;
    virtual bool forcesRunInOut() const;
    virtual bool wantsDecodedItems() const;
    virtual bool needsResults() const;
    virtual void prepare(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, const ExportSettings &settings);
    virtual void beginFile(QIODevice *output, const QString &inputPath,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int fileIndex);
    // True when something was written.
    virtual bool writeRawPacket(QIODevice *output, const ExportPacket &packet) = 0;
    virtual bool writeResult(QIODevice *output, const Tvl::Data::IData_Ptr &result);
    virtual void endFile(QIODevice *output, const QString &inputPath, int fileIndex);
    virtual void finish();

protected:
    IExporter() = default;
    IExporter(const IExporter &) = default;
    IExporter &operator=(const IExporter &) = default;
};

// Writes all bytes; false when the device took fewer.
bool writeAll(QIODevice *output, const char *data, qint64 count);
bool writeAll(QIODevice *output, const QByteArray &bytes);

} // namespace GenericExport
