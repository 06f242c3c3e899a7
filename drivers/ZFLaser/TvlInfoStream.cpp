#include "TvlInfoStream.h"

#include "platform/zf/IZFKit.h"

#include <QMetaObject>

namespace {

bool forwarded(int itemId)
{
    switch (itemId) {
    case 2:
    case 5:
    case 6:
    case 13:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

} // namespace

TvlInfoStream::TvlInfoStream(Tvl::Platform::ZF::IZFKit &kit, QObject *parent)
    : QObject(parent)
    , m_stream(kit.createInfoStream())
{
    if (m_stream)
        m_stream->setCallback([this](int number, int itemId, const char *text, const char *value) {
            if (!forwarded(itemId))
                return;
            const QString item = QString::fromUtf8(text);
            const QString content = QString::fromUtf8(value);
            // Called on the kit's thread; the worker takes it in its own.
            QMetaObject::invokeMethod(
                this, [=] { emit newInfo(number, itemId, item, content); }, Qt::QueuedConnection);
        });
}

TvlInfoStream::~TvlInfoStream()
{
    // No callback may reach this object once it goes.
    if (m_stream)
        m_stream->setCallback(nullptr);
}

bool TvlInfoStream::connectStream()
{
    return m_stream && m_stream->connect(streamPort);
}

bool TvlInfoStream::isConnected() const
{
    return m_stream && m_stream->isConnected();
}

void TvlInfoStream::disconnect()
{
    if (m_stream)
        m_stream->disconnect(true);
}
