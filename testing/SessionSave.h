#pragma once

// The session manager's save of the session as Qt runs it: the application's commitDataRequest
// with QGuiApplication::isSavingSession() true while it lasts. Emitting the signal by hand leaves
// isSavingSession() false; Qt's own entry is the one its platform session managers call.

#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>

#include <functional>

QT_BEGIN_NAMESPACE
// Only the exported entry and the application's own instance of Qt's private class are used.
class QGuiApplicationPrivate
{
public:
    static QGuiApplicationPrivate *self;
    void commitData();
};
QT_END_NAMESPACE

namespace Tvl::Testing {

// Runs during the session's save what the session manager's request does (closing the windows,
// as Qt's fallback session management does); the slots already connected run too.
inline void saveTheSession(const std::function<void()> &during)
{
    QMetaObject::Connection connection = QObject::connect(qApp,
        &QGuiApplication::commitDataRequest, qApp, [&during](QSessionManager &) { during(); });
    QGuiApplicationPrivate::self->commitData();
    QObject::disconnect(connection);
}

} // namespace Tvl::Testing
