/*
 * Picks a reader from the file name alone, without opening the file; the first matching test wins.
 */
#include "tessik/readers/ReaderChoice.h"

#include "tessik/readers/LFRBinaryFile.h"
#include "tessik/readers/LFREdgeTechJSF.h"
#include "tessik/readers/LFRGeoSwathRDF.h"
#include "tessik/readers/LFRKongsbergAll.h"
#include "tessik/readers/LFRKongsbergKmAll.h"
#include "tessik/readers/LFRPCap.h"
#include "tessik/readers/LFRQpsIOTester.h"
#include "tessik/readers/LFRReson7K.h"
#include "tessik/readers/LFRTextFile.h"
#include "tessik/readers/LFRTvlRaw.h"
#include "tessik/readers/LFRWasspWmbf.h"

#include <QFileInfo>

std::unique_ptr<ILogFileReader> createReaderForFile(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Part of the suffix is enough: "pcapng" matches "pcap", and "install" matches "all".
    const auto has = [&suffix](const char *key) {
        return suffix.contains(QLatin1String(key), Qt::CaseInsensitive);
    };
    if (has("tvlraw"))
        return std::make_unique<LFRTvlRaw>();
    if (has("pcap"))
        return std::make_unique<LFRPCap>();
    if (has("log"))
        return std::make_unique<LFRQpsIOTester>();
    // Has to come before the test for "all", which "kmall" contains too.
    if (has("kmall"))
        return std::make_unique<LFRKongsbergKmAll>();
    if (has("all"))
        return std::make_unique<LFRKongsbergAll>();
    if (has("wmbf"))
        return std::make_unique<LFRWasspWmbf>();
    if (has("rdf"))
        return std::make_unique<LFRGeoSwathRDF>();
    // The complete suffix is all that follows the first dot, so x.s7k.bin is taken here; after the
    // test for "bin" it would be read as plain binary.
    if (info.completeSuffix().contains(QLatin1String("s7k"), Qt::CaseInsensitive))
        return std::make_unique<LFRReson7K>();
    if (has("jsf"))
        return std::make_unique<LFREdgeTechJSF>();
    if (has("bin"))
        return std::make_unique<LFRBinaryFile>();
    return std::make_unique<LFRTextFile>();
}
