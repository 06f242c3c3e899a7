#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace Tvl::Decode {

// Options that travel with a point file type: the user ASCII format, the MBES options.
class ICodecOptions
{
public:
    virtual ~ICodecOptions();

    // The file type the options belong to.
    virtual int fileType() const = 0;
    virtual std::unique_ptr<ICodecOptions> clone() const = 0;
    // Names the companion files missing for the data files; empty by default.
    virtual QString missingFilesReport(const QStringList &dataFiles) const;

protected:
    ICodecOptions() = default;
    ICodecOptions(const ICodecOptions &) = default;
    ICodecOptions &operator=(const ICodecOptions &) = default;
};

} // namespace Tvl::Decode
