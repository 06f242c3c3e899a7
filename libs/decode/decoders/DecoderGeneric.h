#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/formats/FormatDef.h"

#include <QStringList>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Text records of devices whose layout the user defined in a format definition: each field
// converted by its data type, scale and offset, the items built from the observation types.
class DecoderGeneric : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 108;
    static constexpr qint32 recordMessage = 10031;

    qint32 kind() const override;
    // The format XML of the detailed settings under "Format1", else their first value.
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    void setFormat(const Fmt::FormatDef &format);
    const Fmt::FormatDef &format() const { return m_format; }

    // By the fields' start positions and lengths, trimmed, trailing empty pieces dropped.
    static QStringList splitFixedColumns(const QString &line, const Fmt::FormatDef &format);
    // How many of the used separators occur in the joined header text, each counted once.
    static int headerSeparatorCount(const Fmt::FormatDef &format);
    // Digits alone when the field has any, else a sum of the characters' codes by place.
    static qint32 slotFromField(const QString &field);

private:
    QStringList splitFields(const QString &text) const;

    Fmt::FormatDef m_format;
};

} // namespace Tvl::Decode
