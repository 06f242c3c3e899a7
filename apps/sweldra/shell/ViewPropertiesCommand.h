#pragma once

#include "viewdialog/DiaViewProperties.h"
#include "viewdialog/ViewPropertiesValues.h"

#include <QObject>
#include <QPointer>

class MainWindow;

// "View Properties...": one modeless dialog per window, made on first use and shown, raised
// and focused again later. An apply reaches the chart view, the slice view, the 3-D panel and
// the inspection area; the view colours and the last page are kept in the settings.
class ViewPropertiesCommand : public QObject
{
    Q_OBJECT

public:
    explicit ViewPropertiesCommand(MainWindow &window);
    ~ViewPropertiesCommand() override;

    void open();
    DiaViewProperties *dialog() const { return m_dialog; }
    // What the views show now.
    ViewPropertiesValues currentValues() const;
    // What the program-wide settings hold now, with the chart view's layers.
    ViewPropertiesValues settingsValues() const;


private:
    void onApplied();

    MainWindow &m_window;
    QPointer<DiaViewProperties> m_dialog;
};
