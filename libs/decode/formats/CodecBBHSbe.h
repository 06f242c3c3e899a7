#pragma once

#include "decode/formats/CodecASCII.h"

namespace Tvl::Decode {

// Single-beam soundings in the three BBH text layouts (0 bulk, 1 and 2 the profile
// layouts), with a planned line written as a header line of its name.
class CodecBBHSbe : public CodecASCII
{
public:
    explicit CodecBBHSbe(int mode);
    ~CodecBBHSbe() override;

    int fileType() const override;
    // The line's name, in mode 0 followed by "," and its direction in degrees; CR LF;
    // Latin-1, other characters as "?".
    bool encodeLineRecord(QByteArray &bytes, double time, const PlannedLine &line) override;

    int mode() const { return m_mode; }
    // The file type of a layout and back: 20 is mode 1, 21 mode 0, 22 mode 2; -1 for none.
    static int modeForFileType(int fileType);

private:
    int m_mode;
};

} // namespace Tvl::Decode
