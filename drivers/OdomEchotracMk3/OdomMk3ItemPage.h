#pragma once

#include "OdomMk3Settings.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

// One tab of the annotation items: what is printed for one kind of fix.
class OdomMk3ItemPage : public QWidget
{
    Q_OBJECT

public:
    // prefix names the controls apart ("SolEol", "Fix").
    explicit OdomMk3ItemPage(const QString &prefix, QWidget *parent = nullptr);
    ~OdomMk3ItemPage() override;

    void showItems(const OdomMk3ItemSet &items);
    // The user text box as it stands.
    OdomMk3ItemSet items() const;
    // The user-text edit follows its box.
    void updateEnabled();

signals:
    void userTextClicked();

private:
    QCheckBox *m_fixNumber;
    QCheckBox *m_date;
    QCheckBox *m_time;
    QCheckBox *m_lineName;
    QCheckBox *m_logFileName;
    QCheckBox *m_position;
    QCheckBox *m_userText;
    QLineEdit *m_userTextString;
};
