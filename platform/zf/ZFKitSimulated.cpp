#include "platform/zf/ZFKitSimulated.h"

#include <cstring>

namespace Tvl::Platform::ZF {

namespace {

constexpr int pixelKey = 3;
constexpr int lineHeaderKey = 8;

} // namespace

long ZFKitSimulated::Header::getLong(int key, long fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : long(it->second);
}

double ZFKitSimulated::Header::getDouble(int key, double fallback) const
{
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

bool ZFKitSimulated::Control::connect(const QByteArray &to, int toPort)
{
    address = to;
    port = toPort;
    connected = accept;
    return accept;
}

bool ZFKitSimulated::Control::detect(bool, int)
{
    return connected;
}

QByteArray ZFKitSimulated::Control::model() const
{
    return modelText;
}

QByteArray ZFKitSimulated::Control::serialNo() const
{
    return serialText;
}

QByteArray ZFKitSimulated::Control::cmd(const QByteArray &command, int)
{
    commands.append(command);
    return "ok";
}

bool ZFKitSimulated::Control::isConnected() const
{
    return connected;
}

void ZFKitSimulated::Control::disconnect(bool)
{
    ++disconnects;
    connected = false;
}

void ZFKitSimulated::InfoStream::setCallback(Callback callback)
{
    m_callback = std::move(callback);
}

bool ZFKitSimulated::InfoStream::connect(int toPort)
{
    port = toPort;
    connected = accept;
    return accept;
}

bool ZFKitSimulated::InfoStream::isConnected() const
{
    return connected;
}

void ZFKitSimulated::InfoStream::disconnect(bool)
{
    ++disconnects;
    connected = false;
}

void ZFKitSimulated::InfoStream::item(int number, int itemId, const char *text, const char *value)
{
    if (m_callback)
        m_callback(number, itemId, text, value);
}

void ZFKitSimulated::LineStream::setCallback(Callback callback)
{
    m_callback = std::move(callback);
}

bool ZFKitSimulated::LineStream::connect(int toPort)
{
    port = toPort;
    return accept;
}

void ZFKitSimulated::LineStream::increaseReceiveBuffer()
{
    bufferIncreased = true;
}

const IZfsHeader *ZFKitSimulated::LineStream::header(int) const
{
    return hasHeader ? &streamHeader : nullptr;
}

void ZFKitSimulated::LineStream::disconnect(bool)
{
    ++disconnects;
}

void ZFKitSimulated::LineStream::line(double lineRate, const QByteArray &bytes, long pixelCount)
{
    if (m_callback)
        m_callback(lineRate, bytes.constData(), pixelCount);
}

void ZFKitSimulated::LineAccess::create(const IZfsHeader &header)
{
    m_headerBytes = header.getLong(lineHeaderKey, 0);
    m_pixelBytes = header.getLong(pixelKey, pixelBytes);
}

void ZFKitSimulated::LineAccess::useLine(const char *bytes, long count)
{
    m_line = bytes;
    m_count = count;
}

void ZFKitSimulated::LineAccess::set(long pixelIndex)
{
    m_current = pixelIndex;
}

const unsigned char *ZFKitSimulated::LineAccess::pixel(long index) const
{
    const long at = m_headerBytes + index * m_pixelBytes;
    if (!m_line || index < 0 || at + m_pixelBytes > m_count)
        return nullptr;
    return reinterpret_cast<const unsigned char *>(m_line + at);
}

const unsigned char *ZFKitSimulated::LineAccess::ptr() const
{
    return pixel(m_current);
}

bool ZFKitSimulated::LineAccess::filter()
{
    if (filters)
        ++*filters;
    return true;
}

void ZFKitSimulated::LineAccess::xyz0(double &x, double &y, double &z) const
{
    float values[3] = {};
    if (const unsigned char *at = ptr())
        std::memcpy(values, at, sizeof values);
    x = values[0];
    y = values[1];
    z = values[2];
}

int ZFKitSimulated::LineAccess::rf() const
{
    const unsigned char *at = ptr();
    return at ? at[12] : 0;
}

double ZFKitSimulated::LineAccess::rfNorm() const
{
    return rf() / 255.0;
}

bool ZFKitSimulated::LineAccess::isSet(long pixelIndex) const
{
    const unsigned char *at = pixel(pixelIndex);
    return at && at[13] != 0;
}

QByteArray ZFKitSimulated::line(
    int headerBytes, quint32 number, quint32 ppsCounter, const std::vector<Pixel> &pixels)
{
    std::vector<char> bytes(std::size_t(headerBytes + pixelBytes * int(pixels.size())), '\0');
    std::memcpy(bytes.data() + 32, &number, 4);
    std::memcpy(bytes.data() + 44, &ppsCounter, 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        char *at = bytes.data() + headerBytes + pixelBytes * int(i);
        const float xyz[3] = { pixels[i].x, pixels[i].y, pixels[i].z };
        std::memcpy(at, xyz, sizeof xyz);
        at[12] = char(pixels[i].rf);
        at[13] = char(pixels[i].set ? 1 : 0);
        at[15] = char(pixels[i].marker & 3);
    }
    return QByteArray(bytes.data(), int(bytes.size()));
}

bool ZFKitSimulated::isAvailable() const
{
    return true;
}

QString ZFKitSimulated::errorString() const
{
    return {};
}

std::unique_ptr<ILrcControl> ZFKitSimulated::createControl()
{
    auto made = std::make_unique<Control>();
    control = made.get();
    return made;
}

std::unique_ptr<IInfoStream> ZFKitSimulated::createInfoStream()
{
    auto made = std::make_unique<InfoStream>();
    infoStream = made.get();
    return made;
}

std::unique_ptr<ILineStream> ZFKitSimulated::createLineStream()
{
    auto made = std::make_unique<LineStream>();
    lineStream = made.get();
    return made;
}

std::unique_ptr<ILineAccess> ZFKitSimulated::createLineAccess()
{
    auto made = std::make_unique<LineAccess>();
    made->filters = &filters;
    return made;
}

} // namespace Tvl::Platform::ZF
