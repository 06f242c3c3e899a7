#pragma once

#include "platform/zf/IZFKit.h"

#include <QByteArrayList>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Tvl::Platform::ZF {

// The Z+F kit in-process and scripted. Its pixels are 16 bytes: x, y, z as
// floats, the reflectance byte, a measured flag byte, a spare byte and the
// PPS marker in the low bits of the last byte.
class ZFKitSimulated : public IZFKit
{
public:
    static constexpr int pixelBytes = 16;

    struct Pixel
    {
        float x = 0;
        float y = 0;
        float z = 0;
        quint8 rf = 0;
        bool set = true;
        quint8 marker = 0;
    };

    class Header : public IZfsHeader
    {
    public:
        long getLong(int key, long fallback) const override;
        double getDouble(int key, double fallback) const override;
        std::map<int, double> values;
    };

    class Control : public ILrcControl
    {
    public:
        bool connect(const QByteArray &address, int port) override;
        bool detect(bool wait, int timeoutMs) override;
        QByteArray model() const override;
        QByteArray serialNo() const override;
        QByteArray cmd(const QByteArray &command, int timeoutMs) override;
        bool isConnected() const override;
        void disconnect(bool wait) override;

        bool accept = true;
        QByteArray modelText;
        QByteArray serialText;
        QByteArray address;
        int port = 0;
        QByteArrayList commands;
        int disconnects = 0;
        bool connected = false;
    };

    class InfoStream : public IInfoStream
    {
    public:
        void setCallback(Callback callback) override;
        bool connect(int port) override;
        bool isConnected() const override;
        void disconnect(bool wait) override;
        // As the kit's thread does.
        void item(int number, int itemId, const char *text, const char *value);

        bool accept = true;
        int port = 0;
        int disconnects = 0;
        bool connected = false;

    private:
        Callback m_callback;
    };

    class LineStream : public ILineStream
    {
    public:
        void setCallback(Callback callback) override;
        bool connect(int port) override;
        void increaseReceiveBuffer() override;
        const IZfsHeader *header(int index) const override;
        void disconnect(bool wait) override;
        void line(double lineRate, const QByteArray &bytes, long pixelCount);

        bool accept = true;
        int port = 0;
        bool bufferIncreased = false;
        bool hasHeader = true;
        Header streamHeader;
        int disconnects = 0;

    private:
        Callback m_callback;
    };

    class LineAccess : public ILineAccess
    {
    public:
        void create(const IZfsHeader &header) override;
        void useLine(const char *bytes, long count) override;
        void set(long pixel) override;
        const unsigned char *ptr() const override;
        bool filter() override;
        void xyz0(double &x, double &y, double &z) const override;
        int rf() const override;
        double rfNorm() const override;
        bool isSet(long pixel) const override;

        std::atomic<int> *filters = nullptr;

    private:
        const unsigned char *pixel(long index) const;

        long m_headerBytes = 0;
        long m_pixelBytes = pixelBytes;
        const char *m_line = nullptr;
        long m_count = 0;
        long m_current = 0;
    };

    // A line: its header of headerBytes with the line number at 32 and the PPS counter
    // at 44, then the pixels.
    static QByteArray line(int headerBytes, quint32 number, quint32 ppsCounter,
        const std::vector<Pixel> &pixels);

    bool isAvailable() const override;
    QString errorString() const override;
    std::unique_ptr<ILrcControl> createControl() override;
    std::unique_ptr<IInfoStream> createInfoStream() override;
    std::unique_ptr<ILineStream> createLineStream() override;
    std::unique_ptr<ILineAccess> createLineAccess() override;

    // The objects made last; the driver owns them.
    Control *control = nullptr;
    InfoStream *infoStream = nullptr;
    LineStream *lineStream = nullptr;
    std::atomic<int> filters { 0 };
};

} // namespace Tvl::Platform::ZF
