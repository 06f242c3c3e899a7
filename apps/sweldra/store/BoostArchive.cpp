/*
 * Writes and reads the primitives of a Boost.Serialization binary archive: the header, class
 * information, strings and flags. The header has to be read first, because Reader::classInfo picks
 * its field width by the library version found there. The reading methods return false on failure,
 * and fail keeps the message. Strings carry their length in front, which is checked against the
 * bytes left before anything is reserved or read.
 */
#include "store/BoostArchive.h"

#include <cstring>

namespace Tvl::Sp::BoostArchive {

namespace {

constexpr char signature[] = "serialization::archive";
// Without the terminating zero, which is not part of the stored signature.
constexpr uint64_t signatureLength = sizeof(signature) - 1;

} // namespace

Writer::Writer(QByteArray &buffer)
    : m_out(buffer)
{ }

void Writer::header()
{
    m_out.u64(signatureLength);
    m_out.write(signature, qint64(signatureLength));
    m_out.u16(libraryVersion);
    // Native sizes of int, long, float and double as the Windows program has them, then 1 for
    // the byte order.
    for (const quint8 size : { 4, 4, 4, 8 })
        m_out.u8(size);
    m_out.i32(1);
}

// A zero tracking byte and a 32-bit version, the layout that Reader::classInfo expects for library
// versions above 7.
void Writer::classInfo(uint32_t version)
{
    m_out.u8(0);
    m_out.u32(version);
}

// Stores UTF-16 units whatever the width of wchar_t, and the length in front counts units, not
// characters.
void Writer::wideString(const std::wstring &text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        if (code > 0xFFFF) {
            // Splits a character beyond 16 bits into a surrogate pair. For 0x1F600 v is 0xF600;
            // its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
            const uint32_t v = code - 0x10000;
            units.push_back(char16_t(0xD800 + (v >> 10)));
            units.push_back(char16_t(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(char16_t(code));
        }
    }
    m_out.u64(units.size());
    for (const char16_t unit : units)
        m_out.u16(unit);
}

Reader::Reader(const QByteArray &bytes)
    : m_in(bytes)
{ }

// Keeps the first message, since later failures tend to follow from it, and returns false so that
// callers can end with one statement.
bool Reader::fail(const char *message)
{
    if (m_error.empty())
        m_error = message;
    return false;
}

bool Reader::header()
{
    const uint64_t length = m_in.u64();
    // The length is compared before it is used, so a damaged value is never passed on to view.
    if (!m_in.ok() || length != signatureLength)
        return fail("invalid signature");
    const char *text = m_in.view(qint64(length));
    if (!text || std::memcmp(text, signature, length) != 0)
        return fail("invalid signature");
    // One byte of version; from version 8 on (and at 6) a zero byte follows, at 7 perhaps.
    const uint8_t version = m_in.u8();
    if (!m_in.ok())
        return fail("invalid signature");
    if (version >= 8 || version == 6) {
        m_in.u8();
    } else if (version == 7) {
        const qint64 at = m_in.position();
        // At version 7 the byte may be the filler or already the size of int. Anything but zero is
        // put back by returning to the remembered position.
        if (m_in.u8() != 0)
            m_in.seek(at);
    }
    m_libraryVersion = version;
    if (version > libraryVersion)
        return fail("unsupported version");
    const uint8_t intSize = m_in.u8();
    const uint8_t longSize = m_in.u8();
    const uint8_t floatSize = m_in.u8();
    const uint8_t doubleSize = m_in.u8();
    const int32_t one = m_in.i32();
    // Asked once after the five reads and before any value is judged, so a stream that ends early
    // is reported as such and not as a wrong size.
    if (!m_in.ok())
        return fail("input stream error");
    if (intSize != 4)
        return fail("incompatible native format - size of int");
    // Windows writes a 4-byte long, Linux an 8-byte one; the fields here never use it.
    if (longSize != 4 && longSize != 8)
        return fail("incompatible native format - size of long");
    if (floatSize != 4)
        return fail("incompatible native format - size of float");
    if (doubleSize != 8)
        return fail("incompatible native format - size of double");
    if (one != 1)
        return fail("incompatible native format - endian setting");
    return true;
}

bool Reader::classInfo(uint32_t &version)
{
    m_in.u8(); // tracking: never used, the classes are not serialised through pointers
    // The width of the class version depends on the library version: 32 bits above 7, 8 bits at 7,
    // 16 bits at 6, 8 bits from 3 to 5 and 32 bits below. A wrong width would shift everything
    // read afterwards.
    const uint16_t lv = m_libraryVersion;
    if (lv > 7)
        version = m_in.u32();
    else if (lv > 6)
        version = m_in.u8();
    else if (lv > 5)
        version = m_in.u16();
    else if (lv > 2)
        version = m_in.u8();
    else
        version = m_in.u32();
    return m_in.ok() || fail("input stream error");
}

bool Reader::count(uint64_t &value, uint64_t unitBytes)
{
    value = m_in.u64();
    if (!m_in.ok())
        return fail("input stream error");
    // Divides the bytes left instead of multiplying the count, which could overflow. With 10 bytes
    // left and units of 2 bytes, 5 units pass and 6 fail. unitBytes must not be 0.
    if (value > uint64_t(m_in.remaining()) / unitBytes)
        return fail("input stream error");
    return true;
}

bool Reader::wideString(std::wstring &text)
{
    text.clear();
    uint64_t units = 0;
    if (!count(units, 2))
        return false;
    text.reserve(std::size_t(units));
    for (uint64_t i = 0; i < units; ++i) {
        const uint16_t unit = m_in.u16();
        // A high surrogate in the last place has no partner within the string; without the check
        // on i the next field would be read as one.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const qint64 at = m_in.position();
            const uint16_t low = m_in.u16();
            if (low >= 0xDC00 && low < 0xE000) {
                text.push_back(
                    wchar_t(0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (low - 0xDC00)));
                // Counts the low surrogate, which has been read along with the high one.
                ++i;
                continue;
            }
            // The next unit does not complete a pair, so it is put back for the next round and the
            // high surrogate is kept as it is.
            m_in.seek(at);
        }
        text.push_back(wchar_t(unit));
    }
    return m_in.ok() || fail("input stream error");
}

bool Reader::narrowString(std::wstring &text)
{
    text.clear();
    uint64_t bytes = 0;
    if (!count(bytes, 1))
        return false;
    const char *data = m_in.view(qint64(bytes));
    if (!data)
        return fail("input stream error");
    // Each byte becomes the character of the same code, 0 to 255. The cast to unsigned char keeps
    // bytes from 0x80 up from turning negative where char is signed.
    for (uint64_t i = 0; i < bytes; ++i)
        text.push_back(wchar_t(static_cast<unsigned char>(data[i])));
    return true;
}

bool Reader::boolean(bool &value)
{
    const uint8_t byte = m_in.u8();
    // Any byte but 0 counts as true. The value means something only when the method returns true.
    value = byte != 0;
    return m_in.ok() || fail("input stream error");
}

} // namespace Tvl::Sp::BoostArchive
