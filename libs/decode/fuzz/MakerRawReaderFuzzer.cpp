// Feeds arbitrary bytes as a file to the raw readers of other makers' formats: the first
// byte picks the reader, the rest is the file. Every record is read, then the configuration.

#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The file types whose raw readers are built; extend as readers join the factory.
const std::vector<int> &fileTypes()
{
    static const std::vector<int> types
        = { Tvl::Decode::FileType::KongsbergAll, Tvl::Decode::FileType::KongsbergKmAll,
              Tvl::Decode::FileType::Reson7k, Tvl::Decode::FileType::Xtf,
              Tvl::Decode::FileType::Wassp, Tvl::Decode::FileType::GeoSwathRdf,
              Tvl::Decode::FileType::EdgeTechJsf, Tvl::Decode::FileType::HypackHsx };
    return types;
}

// With the type's own extension: some readers look at it (an HSX file is told from its
// survey file by it).
QString scratchPath(int type)
{
    return QDir::temp().filePath(QStringLiteral("tvl_fuzz_maker_raw_%1.%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(Tvl::Decode::fileTypeExtension(type)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int type = fileTypes()[data[0] % fileTypes().size()];
    const QString path = scratchPath(type);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data + 1), static_cast<qint64>(size - 1));
    }
    auto reader = Tvl::Decode::createRawDataReader(type, true);
    if (!reader)
        return 0;
    reader->open(path);
    if (!reader->isOpen())
        return 0;
    Tvl::Decode::RawReadResult result;
    for (int guard = 0; guard < 100000; ++guard) {
        reader->readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
    }
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, nullptr);
    const std::set<int> someSlots { 100001, 200002 };
    reader->readConfiguration(configuration, &someSlots);
    reader->rewind();
    reader->readNext(result);
    return 0;
}
