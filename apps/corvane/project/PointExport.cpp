#include "project/PointExport.h"

#include "project/MbeFile.h"
#include "project/ProjectData.h"

#include "data/results/PingResult.h"
#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "math/CRSDef.h"
#include "mbecalc/engine/PingResultFromRecord.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>

using Tvl::Decode::IPointExporter;

PointExport::PointExport(const QString &outputFolder, const ProjectData &project)
    : m_outputFolder(outputFolder)
    , m_project(project)
{
}

QString PointExport::targetPath(const QString &outputFolder, const QString &rawPath, bool fau)
{
    const int type = fau ? Tvl::Decode::FileType::Fau : Tvl::Decode::FileType::TvlResult;
    return Tvl::Util::joinPath(outputFolder,
        QFileInfo(rawPath).completeBaseName() + QLatin1Char('.') + Tvl::Decode::fileTypeExtension(type));
}

bool PointExport::exportFiles(bool fau, Tvl::Util::IProgress &progress)
{
    const int type = fau ? Tvl::Decode::FileType::Fau : Tvl::Decode::FileType::TvlResult;
    const int records = m_project.fileCount();
    if (records == 0)
        return false;
    int written = 0;
    for (int i = 0; i < records; ++i) {
        const MbeFile &file = *m_project.files[static_cast<std::size_t>(i)];
        if (file.used == 0)
            continue;
        std::unique_ptr<IPointExporter> exporter
            = Tvl::Decode::createPointExporter(type, Tvl::Math::CRSDef());
        if (!exporter)
            continue;
        const QString target = targetPath(m_outputFolder, file.path, fau);
        if (!exporter->open(target, IPointExporter::ModeCreate, IPointExporter::SelectAll, false))
            continue;
        const int pings = static_cast<int>(file.pings.size());
        bool writeOk = true;
        for (int g = 1; g <= pings; ++g) {
            const Tvl::MbeCalc::PingRecord &record = file.pings[static_cast<std::size_t>(g - 1)];
            Tvl::Data::PingResult ping;
            // A ping without beams or marked invalid has nothing to write.
            if (Tvl::MbeCalc::pingResultFromPingRecord(ping, record, i, record.observationId, g)
                && !exporter->writePing(ping))
                writeOk = false;
            const int percent = (100 * (g + 1) / pings + 100 * written) / records;
            if (progress.setProgress(percent)) {
                // A file cut short under its final name would pass for a whole one.
                exporter->close(IPointExporter::CloseCancelled);
                exporter.reset();
                QFile::remove(target);
                return false;
            }
        }
        // A file that could not be written in full is no export.
        if (exporter->close(IPointExporter::CloseNormal) && writeOk)
            ++written;
        else
            QFile::remove(target);
    }
    return written > 0;
}
