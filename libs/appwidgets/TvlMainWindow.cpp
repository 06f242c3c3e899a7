/*
 * Ties a main window's layout to the settings: closing first asks canClose() and writes the layout
 * only when that agrees, and the first show starts a one-shot timer for the follow-up hook.
 */
#include "appwidgets/TvlMainWindow.h"

#include "util/widgets/WidgetLayout.h"
#include "util/widgets/SettingsSave.h"

#include <QCloseEvent>
#include <QSettings>
#include <QTimer>

namespace Tvl::AppWidgets {

TvlMainWindow::TvlMainWindow(QWidget *parent)
    : QMainWindow(parent)
{ }

TvlMainWindow::~TvlMainWindow() = default;

void TvlMainWindow::afterFirstShow() { }

bool TvlMainWindow::restoreSettings(QSettings &settings)
{
    // Must run before the restore below, which would otherwise replace the built layout before it
    // is kept.
    AppUtil::saveWidgetState(this, settings, QStringLiteral("DefaultLayout"));
    AppUtil::restoreWidgetState(this, settings, QStringLiteral("Layout"));
    return true;
}

void TvlMainWindow::saveSettings(QSettings &settings)
{
    AppUtil::saveWidgetState(this, settings, QStringLiteral("Layout"));
}

void TvlMainWindow::closeEvent(QCloseEvent *event)
{
    if (!canClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QSettings settings;
    saveSettings(settings);
    AppUtil::saveSettingsOrTell(settings, this);
}

void TvlMainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Later shows, for instance after a hide, must not start the timer again.
    if (m_firstShown)
        return;
    m_firstShown = true;
    QTimer::singleShot(200, this, &TvlMainWindow::afterFirstShow);
}

} // namespace Tvl::AppWidgets
