#pragma once

// A window shown as a program of the suite shows it (with the screen filter every program
// installs) on a screen of a given size: whether it and every button in it lie within the free
// area. Links tvl_util_widgets and Qt5::GuiPrivate.

#include "testing/WindowOnScreen.h"
#include "testing/ScreenSize.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/ScreenFitFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace Tvl::Testing {

// No screen filter while it lives: neither the one a test installed nor those that a program's
// start (initApplication) left on the application, for Qt's own layout of a window.
class WithoutScreenFit
{
public:
    explicit WithoutScreenFit(QObject *own = nullptr)
    {
        const auto installed = qApp->findChildren<Tvl::Util::ScreenFitFilter *>(QString(), Qt::FindDirectChildrenOnly);
        m_filters.assign(installed.begin(), installed.end());
        if (own)
            m_filters.push_back(own);
        for (QObject *filter : m_filters)
            qApp->removeEventFilter(filter);
    }
    ~WithoutScreenFit()
    {
        for (QObject *filter : m_filters)
            qApp->installEventFilter(filter);
    }
    WithoutScreenFit(const WithoutScreenFit &) = delete;
    WithoutScreenFit &operator=(const WithoutScreenFit &) = delete;

private:
    std::vector<QObject *> m_filters;
};

inline ::testing::AssertionResult shownOnScreen(QWidget &window, const QSize &size, const QString &shot)
{
    Tvl::Util::ScreenFitFilter filter(nullptr);
    qApp->installEventFilter(&filter);
    const ScreenSize screen(size);
    screenshot(window, shot);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    ::testing::AssertionResult result = liesWithin(window, frame, window.mapToGlobal(QPoint(0, 0)), area);
    window.close();
    qApp->removeEventFilter(&filter);
    return result << " (" << frame.width() << "x" << frame.height() << ")";
}

} // namespace Tvl::Testing
