#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/geoswath/GeoSwathRDFParser.h"
#include "util/MappedFile.h"

#include <QByteArray>

namespace Tvl::Decode {

// GeoSwath RDF files replayed as raw data: each ping record is one record with its
// positions, attitude, heading, echosounder depths, sound velocity and swath.
class RawReaderGeoSwathRDF : public IRawDataReader
{
public:
    static constexpr qint64 fileHeaderSize = 544;

    RawReaderGeoSwathRDF();
    ~RawReaderGeoSwathRDF() override;
    RawReaderGeoSwathRDF(const RawReaderGeoSwathRDF &) = delete;
    RawReaderGeoSwathRDF &operator=(const RawReaderGeoSwathRDF &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    // False for a file that does not map or is shorter than its header.
    bool open(const QString &path) override;
    QString readError() const override { return m_readError; }
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;

    const GeoSwathRDFParser &parser() const { return m_parser; }
    const QString &fileName() const { return m_fileName; }

private:
    bool readFileHeader();
    const char *data() const { return reinterpret_cast<const char *>(m_file.begin()); }

    Util::MappedFile m_file;
    QString m_path;
    QString m_readError;
    qint64 m_position = 0;
    GeoSwathRDFParser m_parser;
    QString m_fileName;
    QByteArray m_header;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode
