#pragma once

#include <QObject>

class QEvent;

namespace Tvl::Util {

// Fits every top-level window of the application to its screen as it is shown, and again once a
// window manager framed it or its content grew (Tvl::Util::keepFittedToScreen), whatever size
// its form, its code or its restored settings gave it. Menus and tool tips place themselves.
// Install on the application object, which then owns it.
class ScreenFitFilter : public QObject
{
    Q_OBJECT

public:
    explicit ScreenFitFilter(QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Tvl::Util
