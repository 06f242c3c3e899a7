#pragma once

// The offscreen platform's screen at another size for as long as the object lives: the screen a
// user has, for the windows and boxes a test shows. Links Qt5::GuiPrivate.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <qpa/qwindowsysteminterface.h>

namespace Tvl::Testing {

class ScreenSize
{
public:
    // The whole screen is free area unless a panel takes the bottom.
    explicit ScreenSize(const QSize &size, int panel = 0)
        : m_screen(QGuiApplication::primaryScreen())
        , m_geometry(m_screen->geometry())
        , m_available(m_screen->availableGeometry())
    {
        const QRect whole(QPoint(0, 0), size);
        set(whole, whole.adjusted(0, 0, 0, -panel));
    }
    ~ScreenSize() { set(m_geometry, m_available); }
    ScreenSize(const ScreenSize &) = delete;
    ScreenSize &operator=(const ScreenSize &) = delete;

private:
    void set(const QRect &geometry, const QRect &available)
    {
        QWindowSystemInterface::handleScreenGeometryChange(m_screen, geometry, available);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    QScreen *m_screen;
    QRect m_geometry;
    QRect m_available;
};

} // namespace Tvl::Testing
