#pragma once

#include <QMainWindow>

class QSettings;

namespace Tvl::AppWidgets {

// A program's main window that may refuse to close, keeps its layout with the program's
// own settings and runs a hook shortly after it is first shown.
class TvlMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TvlMainWindow(QWidget *parent = nullptr);
    ~TvlMainWindow() override;

    virtual bool canClose() = 0;
    // Once, 200 ms after the first show.
    virtual void afterFirstShow();
    // Keeps the layout as built under "DefaultLayout", then restores "Layout".
    virtual bool restoreSettings(QSettings &settings);
    virtual void saveSettings(QSettings &settings);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_firstShown = false;
};

} // namespace Tvl::AppWidgets
