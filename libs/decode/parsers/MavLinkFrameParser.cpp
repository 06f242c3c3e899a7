#include "decode/parsers/MavLinkFrameParser.h"

#include "util/ByteReader.h"

#include <algorithm>
#include <iterator>

namespace Tvl::Decode {

namespace {

constexpr qint64 headerV1 = 6;
constexpr qint64 headerV2 = 10;
constexpr qint64 checksumBytes = 2;
constexpr qint64 signatureBytes = 13;
constexpr quint8 signedFlag = 0x01;

struct ExtraEntry
{
    quint32 messageId;
    quint8 extra;
};

// The messages of the common set and the ArduPilot dialect with the CRC extra of their
// definitions, in ascending id order.
constexpr ExtraEntry extras[] = {
    { 0, 50 }, { 1, 124 }, { 2, 137 }, { 4, 237 }, { 5, 217 }, { 6, 104 }, { 7, 119 }, { 8, 117 },
    { 11, 89 }, { 20, 214 }, { 21, 159 }, { 22, 220 }, { 23, 168 }, { 24, 24 }, { 25, 23 },
    { 26, 170 }, { 27, 144 }, { 28, 67 }, { 29, 115 }, { 30, 39 }, { 31, 246 }, { 32, 185 },
    { 33, 104 }, { 34, 237 }, { 35, 244 }, { 36, 222 }, { 37, 212 }, { 38, 9 }, { 39, 254 },
    { 40, 230 }, { 41, 28 }, { 42, 28 }, { 43, 132 }, { 44, 221 }, { 45, 232 }, { 46, 11 },
    { 47, 153 }, { 48, 41 }, { 49, 39 }, { 50, 78 }, { 51, 196 }, { 54, 15 }, { 55, 3 },
    { 61, 167 }, { 62, 183 }, { 63, 119 }, { 64, 191 }, { 65, 118 }, { 66, 148 }, { 67, 21 },
    { 69, 243 }, { 70, 124 }, { 73, 38 }, { 74, 20 }, { 75, 158 }, { 76, 152 }, { 77, 143 },
    { 80, 14 }, { 81, 106 }, { 82, 49 }, { 83, 22 }, { 84, 143 }, { 85, 140 }, { 86, 5 },
    { 87, 150 }, { 89, 231 }, { 90, 183 }, { 91, 63 }, { 92, 54 }, { 93, 47 }, { 100, 175 },
    { 101, 102 }, { 102, 158 }, { 103, 208 }, { 104, 56 }, { 105, 93 }, { 106, 138 }, { 107, 108 },
    { 108, 32 }, { 109, 185 }, { 110, 84 }, { 111, 34 }, { 112, 174 }, { 113, 124 }, { 114, 237 },
    { 115, 4 }, { 116, 76 }, { 117, 128 }, { 118, 56 }, { 119, 116 }, { 120, 134 }, { 121, 237 },
    { 122, 203 }, { 123, 250 }, { 124, 87 }, { 125, 203 }, { 126, 220 }, { 127, 25 }, { 128, 226 },
    { 129, 46 }, { 130, 29 }, { 131, 223 }, { 132, 85 }, { 133, 6 }, { 134, 229 }, { 135, 203 },
    { 136, 1 }, { 137, 195 }, { 138, 109 }, { 139, 168 }, { 140, 181 }, { 141, 47 }, { 142, 72 },
    { 143, 131 }, { 144, 127 }, { 146, 103 }, { 147, 154 }, { 148, 178 }, { 149, 200 },
    { 150, 134 }, { 151, 219 }, { 152, 208 }, { 153, 188 }, { 154, 84 }, { 155, 22 }, { 156, 19 },
    { 157, 21 }, { 158, 134 }, { 160, 78 }, { 161, 68 }, { 162, 189 }, { 163, 127 }, { 164, 154 },
    { 165, 21 }, { 166, 21 }, { 167, 144 }, { 168, 1 }, { 169, 234 }, { 170, 73 }, { 171, 181 },
    { 172, 22 }, { 173, 83 }, { 174, 167 }, { 175, 138 }, { 176, 234 }, { 177, 240 }, { 178, 47 },
    { 179, 189 }, { 180, 52 }, { 181, 174 }, { 182, 229 }, { 183, 85 }, { 184, 159 }, { 185, 186 },
    { 186, 72 }, { 191, 92 }, { 192, 36 }, { 193, 71 }, { 194, 98 }, { 195, 120 }, { 200, 134 },
    { 201, 205 }, { 214, 69 }, { 215, 101 }, { 216, 50 }, { 217, 202 }, { 218, 17 }, { 219, 162 },
    { 225, 208 }, { 226, 207 }, { 230, 163 }, { 231, 105 }, { 232, 151 }, { 233, 35 },
    { 234, 150 }, { 235, 179 }, { 241, 90 }, { 242, 104 }, { 243, 85 }, { 244, 95 }, { 245, 130 },
    { 246, 184 }, { 247, 81 }, { 248, 8 }, { 249, 204 }, { 250, 49 }, { 251, 170 }, { 252, 44 },
    { 253, 83 }, { 254, 46 }, { 256, 71 }, { 257, 131 }, { 258, 187 }, { 259, 92 }, { 260, 146 },
    { 261, 179 }, { 262, 12 }, { 263, 133 }, { 264, 49 }, { 265, 26 }, { 266, 193 }, { 267, 35 },
    { 268, 14 }, { 269, 109 }, { 270, 59 }, { 271, 22 }, { 275, 126 }, { 276, 18 }, { 280, 70 },
    { 281, 48 }, { 282, 123 }, { 283, 74 }, { 284, 99 }, { 285, 137 }, { 286, 210 }, { 287, 1 },
    { 288, 20 }, { 290, 251 }, { 291, 10 }, { 299, 19 }, { 300, 217 }, { 301, 243 }, { 310, 28 },
    { 311, 95 }, { 320, 243 }, { 321, 88 }, { 322, 243 }, { 323, 78 }, { 324, 132 }, { 330, 23 },
    { 331, 91 }, { 332, 236 }, { 333, 231 }, { 334, 72 }, { 335, 225 }, { 336, 245 }, { 339, 199 },
    { 340, 99 }, { 350, 232 }, { 360, 11 }, { 370, 75 }, { 373, 117 }, { 375, 251 }, { 380, 232 },
    { 385, 147 }, { 386, 132 }, { 387, 4 }, { 388, 8 }, { 390, 156 }, { 395, 0 }, { 397, 182 },
    { 400, 110 }, { 401, 183 }, { 410, 160 }, { 411, 106 }, { 412, 33 }, { 413, 77 },
    { 9000, 113 }, { 9005, 117 }, { 10001, 209 }, { 10002, 186 }, { 10003, 4 }, { 11000, 134 },
    { 11001, 15 }, { 11002, 234 }, { 11003, 64 }, { 11010, 46 }, { 11011, 106 }, { 11020, 205 },
    { 11030, 144 }, { 11031, 133 }, { 11032, 85 }, { 11033, 195 }, { 11034, 79 }, { 11035, 128 },
    { 11036, 177 }, { 11037, 130 }, { 11038, 47 }, { 11039, 142 }, { 12900, 114 }, { 12901, 254 },
    { 12902, 140 }, { 12903, 249 }, { 12904, 77 }, { 12905, 49 }, { 12915, 94 }, { 12920, 20 },
    { 42000, 227 }, { 42001, 239 },
};

} // namespace

quint16 MavLinkFrameParser::crc16(const char *bytes, qint64 count, quint16 crc)
{
    for (qint64 i = 0; i < count; ++i) {
        quint8 tmp = quint8(static_cast<quint8>(bytes[i]) ^ quint8(crc & 0xFF));
        tmp = quint8(tmp ^ quint8(tmp << 4));
        crc = quint16((crc >> 8) ^ (quint16(tmp) << 8) ^ (quint16(tmp) << 3) ^ (tmp >> 4));
    }
    return crc;
}

qint32 MavLinkFrameParser::crcExtra(quint32 messageId)
{
    const auto *end = std::end(extras);
    const auto *entry = std::lower_bound(std::begin(extras), end, messageId,
        [](const ExtraEntry &e, quint32 id) { return e.messageId < id; });
    return entry != end && entry->messageId == messageId ? entry->extra : -1;
}

qint64 MavLinkFrameParser::frameLength() const
{
    if (m_pending.isEmpty())
        return 0;
    const bool v2 = quint8(m_pending[0]) == startV2;
    const qint64 header = v2 ? headerV2 : headerV1;
    if (m_pending.size() < (v2 ? 3 : 2))
        return 0;
    const qint64 payload = quint8(m_pending[1]);
    qint64 length = header + payload + checksumBytes;
    if (v2 && (quint8(m_pending[2]) & signedFlag))
        length += signatureBytes;
    return length;
}

std::vector<MavLinkFrame> MavLinkFrameParser::feed(const char *bytes, qint64 count)
{
    std::vector<MavLinkFrame> frames;
    for (qint64 i = 0; bytes && i < count; ++i) {
        const quint8 byte = static_cast<quint8>(bytes[i]);
        if (m_pending.isEmpty() && byte != startV1 && byte != startV2)
            continue;
        m_pending.append(char(byte));
        const qint64 length = frameLength();
        if (length > 0 && m_pending.size() == length)
            finishFrame(frames);
    }
    return frames;
}

void MavLinkFrameParser::finishFrame(std::vector<MavLinkFrame> &frames)
{
    const bool v2 = quint8(m_pending[0]) == startV2;
    const qint64 header = v2 ? headerV2 : headerV1;
    const qint64 payloadLength = quint8(m_pending[1]);
    Util::ByteReader reader(m_pending);
    MavLinkFrame frame;
    if (v2) {
        reader.seek(4);
        frame.sequence = reader.u8();
        frame.systemId = reader.u8();
        frame.componentId = reader.u8();
        frame.messageId = reader.u16();
        frame.messageId |= quint32(reader.u8()) << 16;
    } else {
        reader.seek(2);
        frame.sequence = reader.u8();
        frame.systemId = reader.u8();
        frame.componentId = reader.u8();
        frame.messageId = reader.u8();
    }
    reader.seek(header + payloadLength);
    const quint16 received = reader.u16();
    // A message outside the table cannot be checked: its bytes, found by the length alone,
    // are stepped over and never read.
    const qint32 extra = crcExtra(frame.messageId);
    if (extra < 0) {
        ++m_unknown;
        m_pending.clear();
        return;
    }
    quint16 crc = crc16(m_pending.constData() + 1, header - 1 + payloadLength);
    const char extraByte = char(extra);
    crc = crc16(&extraByte, 1, crc);
    if (crc != received) {
        ++m_errors;
        // The byte that ended the bad frame may itself start the next one.
        const bool restart = quint8(m_pending.back()) == startV2;
        m_pending.clear();
        if (restart)
            m_pending.append(char(startV2));
        return;
    }
    frame.payload = m_pending.mid(int(header), int(payloadLength));
    m_pending.clear();
    frames.push_back(std::move(frame));
}

} // namespace Tvl::Decode
