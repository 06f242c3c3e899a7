#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Platform::ZF {

// The scanner's control connection (lrcsocket's LRCInterface).
class ILrcControl
{
public:
    virtual ~ILrcControl();
    virtual bool connect(const QByteArray &address, int port) = 0;
    virtual bool detect(bool wait, int timeoutMs) = 0;
    // Empty when the scanner tells none.
    virtual QByteArray model() const = 0;
    virtual QByteArray serialNo() const = 0;
    // The reply within the time-out.
    virtual QByteArray cmd(const QByteArray &command, int timeoutMs) = 0;
    virtual bool isConnected() const = 0;
    virtual void disconnect(bool wait) = 0;
};

// The scanner's information stream: numbered items with a text and a value,
// delivered on a thread of the kit.
class IInfoStream
{
public:
    using Callback = std::function<void(int number, int itemId, const char *text, const char *value)>;
    virtual ~IInfoStream();
    virtual void setCallback(Callback callback) = 0;
    virtual bool connect(int port) = 0;
    virtual bool isConnected() const = 0;
    virtual void disconnect(bool wait) = 0;
};

// The stream header's values (zfs's ZFSHeader).
class IZfsHeader
{
public:
    virtual ~IZfsHeader();
    virtual long getLong(int key, long fallback) const = 0;
    virtual double getDouble(int key, double fallback) const = 0;
};

// Reads the pixels of one line (zfs's ZFLinedataStreamAccess).
class ILineAccess
{
public:
    virtual ~ILineAccess();
    virtual void create(const IZfsHeader &header) = 0;
    virtual void useLine(const char *bytes, long count) = 0;
    virtual void set(long pixel) = 0;
    virtual const unsigned char *ptr() const = 0;
    virtual bool filter() = 0;
    virtual void xyz0(double &x, double &y, double &z) const = 0;
    virtual int rf() const = 0;
    virtual double rfNorm() const = 0;
    virtual bool isSet(long pixel) const = 0;
};

// The scanner's line-data stream (lrcsocket's UDPLinedataStream): a line
// callback on the kit's receiving thread with the device's line rate, the
// line's bytes and its pixel count.
class ILineStream
{
public:
    using Callback = std::function<void(double lineRate, const char *bytes, long pixelCount)>;
    virtual ~ILineStream();
    virtual void setCallback(Callback callback) = 0;
    virtual bool connect(int port) = 0;
    virtual void increaseReceiveBuffer() = 0;
    // Null before the scanner has sent one.
    virtual const IZfsHeader *header(int index) const = 0;
    virtual void disconnect(bool wait) = 0;
};

// The Z+F scanner kit.
class IZFKit
{
public:
    virtual ~IZFKit();
    virtual bool isAvailable() const = 0;
    virtual QString errorString() const = 0;
    virtual std::unique_ptr<ILrcControl> createControl() = 0;
    virtual std::unique_ptr<IInfoStream> createInfoStream() = 0;
    virtual std::unique_ptr<ILineStream> createLineStream() = 0;
    virtual std::unique_ptr<ILineAccess> createLineAccess() = 0;
};

// The kit of the process: the real one unless a test installs another.
IZFKit &zfKit();
void installZFKit(std::shared_ptr<IZFKit> kit);

} // namespace Tvl::Platform::ZF
