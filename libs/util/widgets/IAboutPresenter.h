#pragma once

#include <QString>
#include <QStringList>

class QIcon;
class QWidget;

namespace Tvl::AppUtil {

// Shows the about box; tests put a recorder in its place.
class IAboutPresenter
{
public:
    virtual ~IAboutPresenter();
    // Modal: returns when the box is closed.
    virtual void present(const QString &title, const QString &text, const QStringList &lines,
        const QIcon &icon, QWidget *parent)
        = 0;
};

} // namespace Tvl::AppUtil
