#pragma once

#include "decode/files/IPointExporter.h"
#include "decode/gsf/GsfRecords.h"

#include <memory>

namespace Tvl::Decode {

namespace Gsf {
class GsfPingUpdater;
class GsfWriter;
}

// Writes cleaned multibeam pings as new GSF files: processing parameters and a sound
// velocity profile before the first ping, a summary at the end. Rejected points keep their
// reasons in the beam flags. Opened for update, it writes edits back into a GSF file.
class PointExporterGsf : public IPointExporter
{
public:
    // The description of the project's coordinate system, for the tidal datum.
    explicit PointExporterGsf(const QString &crsDescription);
    ~PointExporterGsf() override;

    bool writesNewFiles() const override { return true; }
    // Edits go back in place: beam flags and depths in their own fields.
    bool updatesInPlace() const override { return true; }
    bool setGeoTransform(const Math::IGeoTransform_Ptr &transform) override;
    QString defaultSuffix() const override;
    bool open(const QString &path, int mode, int selection, bool singleOutput) override;
    bool isOpen() const override;
    // False, nothing written, for a ping without selected points.
    bool writePing(const Data::PingResult &ping) override;
    bool updatePing(const Data::PingResult &ping) override;
    QByteArray recordOf(const Data::PingResult &ping) override;
    QByteArray updatedRecordOf(const Data::PingResult &ping) override;
    QByteArray updatedRecordFrom(const Data::PingResult &ping, const QByteArray &record) override;
    int heightUnitsPerMetre(const Data::PingResult &ping) override;
    bool writeRecord(const Data::PingResult &ping, const QByteArray &record) override;
    // Its updater reads records by their place in the file.
    bool readsRecordsConcurrently() const override;
    bool close(int reason) override;
    QString errorText() const override;

    // The GSF ping of a ping's selected points; false when none is selected.
    bool fillPing(const Data::PingResult &ping, Gsf::SwathPing &out);
    // 0 accepted; rejected 5 for flag 0x04, else 9 for flag 0x08, else 1.
    static quint8 beamFlagsFor(quint8 pointFlags);
    // Depth offset that keeps the shallowest depth of a ping positive.
    static double depthOffsetFor(double minimumDepth);
    Gsf::ProcessingParameters processingParameters(double firstPingTime) const;

private:
    void resetSummary();
    void addToSummary(const Gsf::SwathPing &ping);

    QString m_tidalDatum;
    int m_mode = ModeCreate;
    int m_selection = SelectAll;
    Math::IGeoTransform_Ptr m_transform;
    std::unique_ptr<Gsf::GsfWriter> m_writer;
    std::unique_ptr<Gsf::GsfPingUpdater> m_updater;
    bool m_firstPingWritten = false;
    bool m_writeFailed = false;
    QString m_error;
    Gsf::SwathSummary m_summary;
};

} // namespace Tvl::Decode
