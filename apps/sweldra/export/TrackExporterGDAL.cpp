/*
 * Passes tracks on to a vector exporter that exists only while an output is open, so its presence
 * is the open state.
 */
#include "export/TrackExporterGDAL.h"

#include "geodesy/export/VectorExporter.h"

TrackExporterGDAL::TrackExporterGDAL(const QString &format)
    : m_format(format)
{
}

TrackExporterGDAL::~TrackExporterGDAL()
{
    close();
}

bool TrackExporterGDAL::open(const QString &path, const Tvl::Math::CRSDef &crs)
{
    close();
    m_writer = std::make_unique<Tvl::GDALWrapper::VectorExporter>(crs);
    if (!m_writer->create(path, m_format)) {
        // Drops the exporter again, so that isOpen is false after a failed create.
        close();
        return false;
    }
    return true;
}

bool TrackExporterGDAL::close(QString *error)
{
    if (!m_writer)
        return true;
    const bool written = m_writer->close();
    // The text has to be fetched before the exporter is destroyed below. The error argument may be
    // null.
    if (!written && error != nullptr)
        *error = m_writer->errorText();
    m_writer.reset();
    return written;
}

bool TrackExporterGDAL::isOpen() const
{
    return m_writer != nullptr;
}

bool TrackExporterGDAL::writeTrack(
    const QString &name, const QColor &colour, const Tvl::Math::PolyLine3D &line, Tvl::Util::IProgress *)
{
    if (!m_writer)
        return false;
    m_lastName = name;
    m_lastColour = colour;
    // Kept whether or not the line can then be written.
    m_lastLine = line;
    return m_writer->addLine(line, name, colour);
}
