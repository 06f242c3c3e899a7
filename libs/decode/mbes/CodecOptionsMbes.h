#pragma once

#include "decode/files/ICodecOptions.h"

#include <QString>

namespace Tvl::Decode {

namespace WsvMbes {
class MbesHeader;
}

// Where the MBES metadata files lie and the two status codes that may replace theirs.
class CodecOptionsMbes : public ICodecOptions
{
public:
    CodecOptionsMbes() = default;
    CodecOptionsMbes(
        const QString &metadataFolder, bool overrideStatus, int positionStatus, int heightStatus);

    int fileType() const override;
    std::unique_ptr<ICodecOptions> clone() const override;
    // Up to ten missing metadata file names, then "\n+" and how many more.
    QString missingFilesReport(const QStringList &dataFiles) const override;

    const QString &getMetadataFolder() const { return metadataFolder; }
    void setMetadataFolder(const QString &folder) { metadataFolder = folder; }
    // A data file ending in "REJECTED" shares the metadata of the file without it.
    QString metadataPathFor(const QString &dataFile) const;
    bool fillFromMetadata(WsvMbes::MbesHeader &header, const QString &dataFile) const;

    QString metadataFolder;
    bool overrideStatus = false;
    int positionStatus = 150;
    int heightStatus = 160;
};

} // namespace Tvl::Decode
