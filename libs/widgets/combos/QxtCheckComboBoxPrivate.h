#pragma once

#include <QObject>
#include <QString>

namespace Tvl::Widgets {

class QCheckComboBox;

// The settings and event handling of a check combo box: keeps the popup open while items are
// checked and rewrites the summary after every change.
class QxtCheckComboBoxPrivate : public QObject
{
    Q_OBJECT

public:
    explicit QxtCheckComboBoxPrivate(QCheckComboBox *owner);

    QString separator = QStringLiteral(",");
    QString noneSelectedText;
    QString allSelectedText;
    bool containerMousePress = false;
    bool selectAllInserted = false;

    bool eventFilter(QObject *receiver, QEvent *event) override;

public slots:
    void updateCheckedItems();
    void toggleCheckState(int index);

private:
    QCheckComboBox *m_owner;
};

} // namespace Tvl::Widgets
