#pragma once

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace Tvl::Sp {

// The framing of Boost.Serialization's binary archives, written and read by own code so that
// project files stay exchangeable with the Windows program whatever the local native sizes: the
// signature and library version, the native-size block (written with a 4-byte long, read with 4 or
// 8), the class information before the first object of a class, and strings as 64-bit counts.
namespace BoostArchive {

// The library version written (that of Boost 1.74) and the newest one read.
constexpr uint16_t libraryVersion = 18;

class Writer
{
public:
    explicit Writer(QByteArray &buffer);

    void header();
    // Tracking off and the class version, before the first object of a class.
    void classInfo(uint32_t version);
    // 64-bit count of UTF-16 code units, then the units.
    void wideString(const std::wstring &text);
    void boolean(bool value) { m_out.u8(value ? 1 : 0); }
    Util::ByteWriter &out() { return m_out; }

private:
    Util::ByteWriter m_out;
};

class Reader
{
public:
    explicit Reader(const QByteArray &bytes);

    // False with a message for a file of another kind, a newer library or other native sizes.
    bool header();
    bool classInfo(uint32_t &version);
    bool wideString(std::wstring &text);
    // A narrow string: a 64-bit byte count, the bytes widened one to one (Latin-1).
    bool narrowString(std::wstring &text);
    bool boolean(bool &value);
    Util::ByteReader &in() { return m_in; }
    bool ok() const { return m_in.ok() && m_error.empty(); }
    // What went wrong; empty while all is well.
    const std::string &error() const { return m_error; }
    uint16_t fileLibraryVersion() const { return m_libraryVersion; }
    bool fail(const char *message);

private:
    bool count(uint64_t &value, uint64_t unitBytes);

    Util::ByteReader m_in;
    uint16_t m_libraryVersion = 0;
    std::string m_error;
};

} // namespace BoostArchive
} // namespace Tvl::Sp
