#include "drivers/ManualInput/DiaItems.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

DiaItems::DiaItems(const ManualInputSettings::ValueList &list, QWidget *parent)
    : QDialog(parent)
    , m_values(new QPlainTextEdit(this))
    , m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this))
{
    setWindowTitle(tr("Define Items"));
    resize(489, 304);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Please enter Value<comma> Description, one line per entry."), this);
    label->setWordWrap(true);
    m_values->setObjectName(QStringLiteral("teValues"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_values, 1, 0);
    grid->addWidget(m_buttons, 2, 0);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaItems::onClicked);
    m_values->setPlainText(listText(list));
}

DiaItems::~DiaItems() = default;

QString DiaItems::listText(const ManualInputSettings::ValueList &list)
{
    QString text;
    for (auto it = list.cbegin(); it != list.cend(); ++it)
        text += QString::number(it.key(), 'f', 4) + QLatin1Char(',') + it.value() + QLatin1Char('\n');
    return text;
}

ManualInputSettings::ValueList DiaItems::parseList(const QString &text)
{
    ManualInputSettings::ValueList list;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        // Text after a second comma is not part of the description.
        list.insert(parts[0].trimmed().toDouble(), parts[1].trimmed());
    }
    return list;
}

ManualInputSettings::ValueList DiaItems::result() const
{
    return parseList(m_values->toPlainText());
}

void DiaItems::onClicked(QAbstractButton *button)
{
    if (m_buttons->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    if (QMessageBox::question(this, QString(), tr("Load Some Default Items?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_values->setPlainText(listText(ManualInputSettings::defaultValueList()));
}
