/*
 * Runs one geoid conversion from input file to GTX file, with a single grid handed from step to
 * step. run() turns exceptions into text around convert(), which reads, sets the sign of the
 * heights, brings scattered nodes to WGS 84 degrees and regrids them, and then writes. Tables that
 * are already grids skip the transformation and the regridding. A step that fails before the
 * writing ends in fail(), which empties the grid and makes the status text equal to the returned
 * error.
 */
#include "tvlgeo/geoid/GeoidConverter.h"

#include "tvlgeo/geoid/GeoidFormats.h"
#include "tvlgeo/geoid/GeoidRegridder.h"
#include "tvlgeo/geoid/GtxGrid.h"
#include "tvlgeo/geoid/LongitudeTurn.h"
#include "tvlgeo/geoid/QTextStreamEx.h"

#include "geodesy/GeoTransform.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QFile>

#include <cmath>
#include <exception>
#include <new>

namespace Tvl::TvlGeo {

GeoidConverter::GeoidConverter(const GeoidConversionSettings &settings)
    : m_grid(std::make_shared<GtxGrid>())
    , m_settings(settings)
{ }

QString GeoidConverter::fail(const QString &text)
{
    m_grid->clear();
    m_statusText = text;
    return text;
}

QString GeoidConverter::run(Util::IProgress *progress)
{
    // The dialog runs the conversion on the window's thread, where an exception ends the
    // program: every failure ends as text.
    try {
        return convert(progress);
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("The conversion stopped: not enough memory."));
    } catch (const std::exception &e) {
        return fail(QStringLiteral("The conversion stopped: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

QString GeoidConverter::convert(Util::IProgress *progress)
{
    GeoidReadResult read = readInput(progress);
    if (!read.message.isEmpty())
        return fail(QStringLiteral("Reading error:\n") + read.message);
    // The reader's grid is shared, not copied; without one, the empty grid made in the constructor
    // stays, so m_grid is not null from here on.
    if (read.grid)
        m_grid = read.grid;

    // The signs change before regridding, which can add nodes that hold the null value in place of
    // a height.
    if (!m_settings.heightsAboveEllipsoid)
        m_grid->negateHeights();

    if (!read.isGrid) {
        QString misplaced;
        if (!transformNodes(progress, misplaced)) {
            const QString failed
                = QStringLiteral("Failed to transform the input coordinates, please check CRS.");
            return fail(misplaced.isEmpty() ? failed : failed + QLatin1Char('\n') + misplaced);
        }
        // Has to follow the transformation, because the regridder works in degrees: with a custom
        // latitude step alone it divides by the cosine of the centre latitude, so 0.01 at latitude
        // 60 gives a longitude step of 0.02.
        const GeoidRegridder regridder(
            m_settings.spacingMode, m_settings.latSpacing, m_settings.lonSpacing);
        QString unplaced;
        if (!regridder.regrid(*m_grid, progress, &unplaced)) {
            const QString failed = QStringLiteral("Failed to triangulate the input coordinates.");
            return fail(unplaced.isEmpty() ? failed : failed + QLatin1Char('\n') + unplaced);
        }
    }

    const auto range = m_grid->heightRange();
    m_statusText = m_grid->summary() + QStringLiteral("\nHeight Values Min:")
        + QString::number(range.first, 'f', 3) + QStringLiteral(" Max : ")
        + QString::number(range.second, 'f', 3);

    // A failed write does not go through fail(): the grid and its summary are kept, with the error
    // added below, and a requested check file is still attempted.
    QString result;
    if (!m_grid->writeGtx(m_settings.outputFile, progress)) {
        result = QStringLiteral("Failed Writing the output File");
        m_statusText += QLatin1Char('\n') + result;
    }
    if (m_settings.createCheckFile) {
        m_grid->writeLlh(Util::withExtension(m_settings.outputFile, QStringLiteral("txt"), false),
            false, progress);
    }
    return result;
}

GeoidReadResult GeoidConverter::readInput(Util::IProgress *progress) const
{
    GeoidReadResult result;
    const std::unique_ptr<IGeoidReader> reader = createGeoidReader(m_settings.formatKind);
    if (!reader) {
        result.message = QStringLiteral("Internal Error, unknown reader");
        return result;
    }
    QFile file(m_settings.inputFile);
    QIODevice::OpenMode mode = QIODevice::ReadOnly;
    if (!reader->isBinary())
        mode |= QIODevice::Text;
    if (!file.open(mode)) {
        result.message = QStringLiteral("Failed to open file, is it in use by another program?");
        return result;
    }
    // A binary reader gets no text stream, only the raw device. The file is local to this method,
    // so a reader has to take in all it needs before read() returns.
    QTextStreamEx input(reader->isBinary() ? nullptr : &file, file.size(), &file);
    return reader->read(m_settings, input, progress);
}

bool GeoidConverter::transformNodes(Util::IProgress *progress, QString &misplaced)
{
    if (m_settings.inputCrs.kind == Math::CRSDef::KindNone)
        return true;
    if (progress)
        progress->setText(QStringLiteral("Transforming Points..."));
    // Mode 0: the heights are geoid heights, not ellipsoidal ones to be transformed.
    GDALWrapper::GeoTransform transform(m_settings.inputCrs, Math::CRSDef::wgs84(), 0);
    const std::size_t total = m_grid->nodes.size();
    for (std::size_t i = 0; i < total; ++i) {
        Math::Point3D &node = m_grid->nodes[i];
        // The transformation overwrites the node, so its input position is kept for the message.
        const Math::Point3D input = node;
        if (!transform.transform(node))
            return false;
        // A transformation between two geographic systems passes projected coordinates on
        // unchanged; they were never in the input system. A longitude within a turn either
        // way is a position, written west of the antimeridian or east of it.
        if (!(std::abs(node.y) <= 90.0 && std::abs(node.x) <= 360.0)) {
            // The negated test also catches NaN, for which every comparison is false. An easting
            // of 500000 passed on unchanged ends here, while a longitude of 190 goes through.
            misplaced = QStringLiteral("Node %1 at %2, %3 lies at latitude %4, longitude %5 after "
                                       "the transformation, outside -90 to 90 and -360 to 360 "
                                       "degrees.")
                            .arg(i + 1)
                            .arg(input.x, 0, 'f', 3)
                            .arg(input.y, 0, 'f', 3)
                            .arg(node.y, 0, 'f', 6)
                            .arg(node.x, 0, 'f', 6);
            return false;
        }
        // Whole-number arithmetic, so the multiplication comes first: 500 of 2000 gives 25, where
        // 500 / 2000 alone would give 0.
        if (progress && progress->setProgress(int(i * 100 / total)))
            return false;
    }
    // Across the antimeridian the grid would otherwise reach around the globe.
    return putOnOneTurn(m_grid->nodes, misplaced);
}

} // namespace Tvl::TvlGeo
