#pragma once

#include "export/ExportSettings.h"
#include "export/ExporterXTFSettings.h"
#include "export/IExporter.h"
#include "export/XtfHeadingTrack.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <QByteArray>

#include <map>

namespace Tvl::Data {
class IData;
class RawDataSbp;
} // namespace Tvl::Data

namespace GenericExport {

// Writes the decoded data of recorded raw files as an XTF file: a file header with a channel
// per exported sonar system, then position, attitude, multibeam, single-beam and sub-bottom
// packets.
class ExporterXTF : public IExporter
{
public:
    static constexpr int KindMultibeam = 4;
    static constexpr int KindSingleBeam = 5;
    static constexpr int KindSubBottom = 6;

    struct Channel
    {
        int subChannel = 0; // index in the header's channel list
        int kind = 0;
        bool filled = false; // sample details taken from the first trace
    };

    explicit ExporterXTF(const QVariantMap &advanced);
    ~ExporterXTF() override;

    int formatId() const override;
    QString formatName() const override;
    QString fileExtension(const QString &inputPath) const override;
    bool forcesRunInOut() const override;
    bool wantsDecodedItems() const override;
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const ExportSettings &settings) override;
    void beginFile(QIODevice *output, const QString &inputPath,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int fileIndex) override;
    bool writeRawPacket(QIODevice *output, const ExportPacket &packet) override;

    const ExporterXTFSettings &xtfSettings() const { return m_xtf; }
    const QByteArray &headerImage() const { return m_header; }
    const std::map<int, Channel> &channels() const { return m_channels; }

private:
    void buildHeader(double time);
    void addChannel(int key, int kind, int systemId);
    void fillChannelInfo(int slot, int kind, int systemId);
    QByteArray channelInfo(int kind, int index, int systemId) const;
    char *channelSlot(int index);
    bool writeAttitude(QIODevice *output, const Tvl::Data::IData &item);
    bool writeSubBottom(QIODevice *output, const Tvl::Data::RawDataSbp &trace, int systemId);
    void fillTraceDetails(QIODevice *output, Channel &channel, const Tvl::Data::RawDataSbp &trace);

    ExporterXTFSettings m_xtf;
    ExportSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::SurveyConfig::SystemMotion m_mru;
    Tvl::SurveyConfig::SystemMotion m_gyro;
    Tvl::SurveyConfig::SystemPositioning m_positioning;
    QByteArray m_header;
    bool m_headerWritten = false;
    QString m_inputPath;
    bool m_dayStartValid = false;
    double m_dayStart = 0.0;
    // Navigation forward, starboard, down, yaw; MRU forward, starboard, down, yaw, pitch, roll.
    double m_offsets[10] = {};
    // By system id; sub-bottom channels under minus the id.
    std::map<int, Channel> m_channels;
    XtfHeadingTrack m_headings;
};

} // namespace GenericExport
