#include "OdomMk3ItemPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

OdomMk3ItemPage::OdomMk3ItemPage(const QString &prefix, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    const auto box = [&](const QString &text, const QString &name, int row) {
        auto *check = new QCheckBox(text, this);
        check->setObjectName(QStringLiteral("cb") + prefix + name);
        layout->addWidget(check, row, 0);
        return check;
    };
    m_fixNumber = box(tr("Fix Number"), QStringLiteral("FixNumber"), 0);
    m_date = box(tr("Date"), QStringLiteral("Date"), 1);
    m_time = box(tr("Time"), QStringLiteral("Time"), 2);
    m_lineName = box(tr("Planned Line Name"), QStringLiteral("PlannedLineName"), 3);
    m_logFileName = box(tr("Log File Name"), QStringLiteral("LogFileName"), 4);
    m_position = box(tr("Active Offset Easting/Northing"), QStringLiteral("Position"), 5);
    m_userText = box(tr("User Defined Text:"), QStringLiteral("UserText"), 6);
    m_userTextString = new QLineEdit(this);
    m_userTextString->setObjectName(QStringLiteral("edt") + prefix + QStringLiteral("UserText"));
    layout->addWidget(m_userTextString, 6, 1);
    layout->setRowStretch(7, 1);
    connect(m_userText, &QCheckBox::clicked, this, &OdomMk3ItemPage::userTextClicked);
}

OdomMk3ItemPage::~OdomMk3ItemPage() = default;

void OdomMk3ItemPage::showItems(const OdomMk3ItemSet &items)
{
    m_fixNumber->setChecked(items.fixNumber);
    m_date->setChecked(items.date);
    m_time->setChecked(items.time);
    m_lineName->setChecked(items.plannedLineName);
    m_logFileName->setChecked(items.logFileName);
    m_position->setChecked(items.position);
    m_userText->setChecked(items.userText);
    m_userTextString->setText(items.userTextString);
}

OdomMk3ItemSet OdomMk3ItemPage::items() const
{
    OdomMk3ItemSet items;
    items.fixNumber = m_fixNumber->isChecked();
    items.date = m_date->isChecked();
    items.time = m_time->isChecked();
    items.plannedLineName = m_lineName->isChecked();
    items.logFileName = m_logFileName->isChecked();
    items.position = m_position->isChecked();
    items.userText = m_userText->isChecked();
    items.userTextString = m_userTextString->text();
    return items;
}

void OdomMk3ItemPage::updateEnabled()
{
    m_userTextString->setEnabled(m_userText->isChecked());
}
