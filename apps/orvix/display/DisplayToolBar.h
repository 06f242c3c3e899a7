#pragma once

#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;
class QComboBox;

// The main window's display tool bar: the set management action and the display set chooser.
class DisplayToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit DisplayToolBar(QAction *manageAction, QWidget *parent = nullptr);

    // Refilling never signals.
    void setDisplaySets(const QStringList &titles, const QString &activeTitle);
    // Case-sensitive; does not signal.
    void selectDisplaySet(const QString &title);
    QString currentDisplaySet() const;
    void setChooserEnabled(bool enabled);
    QComboBox *chooser() const { return m_chooser; }

signals:
    void onChangedDisplaySet(const QString &sDisplaySet);

private:
    QComboBox *m_chooser;
};
