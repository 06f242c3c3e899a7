#include "export/IExporter.h"

#include <QByteArray>
#include <QIODevice>

namespace GenericExport {

IExporter::~IExporter() = default;

bool IExporter::forcesRunInOut() const
{
    return false;
}

bool IExporter::wantsDecodedItems() const
{
    return false;
}

bool IExporter::needsResults() const
{
    return false;
}

void IExporter::prepare(const Tvl::SurveyConfig::SurveyConfiguration &, const ExportSettings &) { }

void IExporter::beginFile(
    QIODevice *, const QString &, const Tvl::SurveyConfig::SurveyConfiguration &, int)
{ }

bool IExporter::writeResult(QIODevice *, const Tvl::Data::IData_Ptr &)
{
    return false;
}

void IExporter::endFile(QIODevice *, const QString &, int) { }

void IExporter::finish() { }

bool writeAll(QIODevice *output, const char *data, qint64 count)
{
    if (output == nullptr)
        return false;
    if (count <= 0)
        return true;
    return output->write(data, count) == count;
}

bool writeAll(QIODevice *output, const QByteArray &bytes)
{
    return writeAll(output, bytes.constData(), bytes.size());
}

} // namespace GenericExport
