/*
 * Fills one layer of a grid from a list of files, one after the other. importFiles picks the route
 * by suffix, XML to the LandXML tool and the rest to a result file reader, and collects the
 * non-empty messages. The point route adds beams while it reads, so what a file gave before a
 * cancel is not taken out again.
 */
#include "project/GridReferenceImporter.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IResultFileReader.h"
#include "decode/files/ReaderFactory.h"
#include "grid/tools/ToolImportLandXML.h"
#include "grid/updaters/GridUpdater.h"
#include "util/IProgress.h"

#include <QFileInfo>

GridReferenceImporter::GridReferenceImporter(
    Tvl::Grid::Grid &grid, int32_t layerIndex, const Tvl::Math::CRSDef &crs)
    : m_grid(grid)
    , m_layer(layerIndex)
    , m_crs(crs)
{ }

QStringList GridReferenceImporter::importFiles(
    const QStringList &files, Tvl::Util::IProgress *progress)
{
    QStringList messages;
    const int32_t count = int32_t(files.size());
    for (int32_t i = 0; i < count; ++i) {
        const QString &path = files.at(i);
        bool cancelled = false;
        QString message;
        if (QFileInfo(path).suffix().toUpper() == QLatin1String("XML"))
            message = importLandXml(path, progress);
        else
            message = importPointFile(path, i, count, progress, cancelled);
        if (!message.isEmpty())
            messages << message;
        // The cancel message is already in the list at this point.
        if (cancelled)
            break;
    }
    return messages;
}

QString GridReferenceImporter::importPointFile(const QString &path, int32_t fileIndex,
    int32_t fileCount, Tvl::Util::IProgress *progress, bool &cancelled)
{
    cancelled = false;
    const QString name = QFileInfo(path).fileName();
    const int type = Tvl::Decode::detectFileType(path);
    if (type == Tvl::Decode::FileType::Unknown)
        return QStringLiteral("Unrecognized format - ") + name;
    Tvl::Grid::GridUpdater updater(m_grid, m_layer);
    std::unique_ptr<Tvl::Decode::IResultFileReader> reader
        = Tvl::Decode::openResultFileReader(type, m_crs, true, false, false, nullptr);
    // A type without a reader and a file the reader cannot open end in the same message; the null
    // test has to come first.
    if (!reader || !reader->open(path))
        return QStringLiteral("File failed to open - ") + name;
    Tvl::Data::PingResult ping;
    while (reader->readNextPing(ping)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            updater.addBeam(beam);
        // Files count equally whatever their size: at 50 percent of the second of four files this
        // is (50 + 100) / 4 = 37, rounded down.
        const int percent = fileCount > 0
            ? (reader->progressPercent() + 100 * fileIndex) / fileCount
            : reader->progressPercent();
        // setProgress returning true is the request to stop.
        if (progress != nullptr && progress->setProgress(percent)) {
            cancelled = true;
            reader->close();
            return QStringLiteral("Cancelled by user.");
        }
    }
    reader->close();
    return QString();
}

QString GridReferenceImporter::importLandXml(const QString &path, Tvl::Util::IProgress *progress)
{
    Tvl::Grid::ToolImportLandXML tool(m_grid, m_layer);
    tool.setFilePath(path);
    return tool.execute(progress) ? QString() : QStringLiteral("Reading LandXML Failed");
}
