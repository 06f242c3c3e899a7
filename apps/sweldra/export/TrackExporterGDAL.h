/*
 * Declares the track writer on top of a vector exporter, which is owned through a pointer and
 * created anew for each output.
 */
#pragma once

#include "export/ITrackExporter.h"

#include <memory>

namespace Tvl::GDALWrapper {
// Only declared here, so the destructor has to be defined in the source file, where the type is
// complete.
class VectorExporter;
}

// Tracks through an OGR vector driver; GML and KML get WGS 84.
class TrackExporterGDAL : public ITrackExporter
{
public:
    explicit TrackExporterGDAL(const QString &format);
    ~TrackExporterGDAL() override;

    bool open(const QString &path, const Tvl::Math::CRSDef &crs) override;
    bool close(QString *error = nullptr) override;
    bool isOpen() const override;
    bool writeTrack(const QString &name, const QColor &colour, const Tvl::Math::PolyLine3D &line,
        Tvl::Util::IProgress *progress) override;

private:
    QString m_format;
    std::unique_ptr<Tvl::GDALWrapper::VectorExporter> m_writer;
    QString m_lastName;
    QColor m_lastColour;
    Tvl::Math::PolyLine3D m_lastLine;
};
