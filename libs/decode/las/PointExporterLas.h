#pragma once

#include "decode/files/IPointExporter.h"

#include <memory>

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Decode {

class ILasPointWrapper;

// LAS 1.2 points of record format 3 from processed pings: LAS is written directly, LAZ
// through the LASzip library, loaded at run time; without that library LAZ fails with a
// clear message. In update mode the classification and withheld flag of an existing file's
// points are written into "EDIT_" + its name beside it, compressed like the input.
class PointExporterLas : public IPointExporter
{
public:
    explicit PointExporterLas(bool compressed);
    ~PointExporterLas() override;
    PointExporterLas(const PointExporterLas &) = delete;
    PointExporterLas &operator=(const PointExporterLas &) = delete;

    bool writesNewFiles() const override { return true; }
    bool updatesInPlace() const override { return true; }
    QString defaultSuffix() const override;
    // selection: the SelectAccepted and SelectRejected bits.
    bool open(const QString &path, int mode, int selection, bool singleOutput = false) override;
    bool isOpen() const override;
    // A new file is created by the first ping, whose reference position gives its offsets.
    bool writePing(const Data::PingResult &ping) override;
    // In update mode the ping's points go into the edited copy, as writePing does; why a ping
    // failed is left as its note.
    bool updatePing(const Data::PingResult &ping) override;
    QStringList takeUpdateNotes() override;
    // False when the file could not be completed.
    bool close(int reason = CloseNormal) override;
    // Why the last open, write or close failed.
    QString errorText() const override { return m_error; }

    // The edited copy's path of an input file.
    static QString editFileName(const QString &input);

private:
    int m_mode = 0;
    int m_flags = 0;
    QString m_path;
    bool m_compressed;
    std::unique_ptr<ILasPointWrapper> m_wrapper;
    QString m_error;
    QStringList m_notes;
};

} // namespace Tvl::Decode
