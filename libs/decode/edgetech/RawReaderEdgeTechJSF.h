#pragma once

#include "decode/files/IRawDataReader.h"
#include "util/MappedFile.h"

#include <memory>
#include <vector>

namespace Tvl::Decode {

class DecoderEdgeTech;

// EdgeTech JSF files replayed as raw data: the messages are indexed and counted at open,
// which sets up the decoder and the configuration, and handed to the EdgeTech decoder in
// file order. A damaged stretch (a wrong marker, a message running past the end) is passed
// over to the next message whose header is plausible, counted and reported once per file.
class RawReaderEdgeTechJSF : public IRawDataReader
{
public:
    RawReaderEdgeTechJSF();
    ~RawReaderEdgeTechJSF() override;
    RawReaderEdgeTechJSF(const RawReaderEdgeTechJSF &) = delete;
    RawReaderEdgeTechJSF &operator=(const RawReaderEdgeTechJSF &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    int formatNumber() const override;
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

    // What the scan counted; the configuration and the decoder are made from it.
    struct Counts
    {
        int position = 0;
        int status = 0;
        int headingAttitude = 0;
        int headingOnly = 0;
        int attitudeOnly = 0;
        int soundVelocity = 0;
        int portBathymetry = 0;
        int starboardBathymetry = 0;
        int depth = 0;
        double firstSoundVelocity = 1500.0;
        // Bytes that belong to no whole message, and the stretches they form.
        qint64 damagedBytes = 0;
        int damagedStretches = 0;
    };
    const Counts &counts() const { return m_counts; }
    const DecoderEdgeTech *decoder() const { return m_decoder.get(); }

    struct IndexEntry
    {
        qint64 offset = 0;
        quint32 size = 0;
        quint32 subsystem = 0;
        int channel = 0;
        int type = 0;
    };

private:
    // True when at least one valid message was counted.
    bool scan();
    // The marker is right and the message ends inside the file.
    bool isValidAt(qint64 offset) const;
    // Valid, and of a protocol version and message type the format knows.
    bool isPlausibleAt(qint64 offset) const;
    // The file size when no plausible message follows.
    qint64 nextPlausibleAfter(qint64 offset) const;
    // A damaged stretch in the read summary.
    void countDamage(qint64 bytes);

    Util::MappedFile m_file;
    QString m_path;
    QString m_readError;
    std::unique_ptr<DecoderEdgeTech> m_decoder;
    std::vector<IndexEntry> m_index;
    size_t m_readIndex = 0;
    Counts m_counts;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode
