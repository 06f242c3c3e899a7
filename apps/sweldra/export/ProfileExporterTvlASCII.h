#pragma once

#include "export/IProfileExporter.h"
#include "export/ProfileExportOptions.h"

#include <QFile>

#include <memory>

// The comma-separated profile text: an optional header line, then east, north, attribute and
// distance along per sample, three decimals, Latin-1, line feeds.
class ProfileExporterTvlASCII : public IProfileExporter
{
public:
    explicit ProfileExporterTvlASCII(const QString &format);
    ~ProfileExporterTvlASCII() override;

    QString fileExtension() const override;
    bool init(const ProfileExportOptions &options, const Tvl::Math::CRSDef &crs) override;
    bool open(const QString &path) override;
    bool close() override;
    bool isOpen() const override;
    bool writeProfile(const QString &name, const ProfileData &data, Tvl::Util::IProgress *progress) override;

    // The header line without its line feed.
    static QString headerLine(const QString &name, const ProfileData &data, int attribute);
    static QString sampleLine(double x, double y, double value, double along);

private:
    bool writeLine(const QString &line);

    QString m_format;
    ProfileExportOptions m_options;
    Tvl::Math::CRSDef m_crs;
    std::unique_ptr<QFile> m_file;
    bool m_writeFailed = false;
};
