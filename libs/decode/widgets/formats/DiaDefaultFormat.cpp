#include "decode/widgets/formats/DiaDefaultFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::AppWidgets {

DiaDefaultFormat::DiaDefaultFormat(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaDefaultFormat"));
    setWindowTitle(tr("Load Default Format"));
    auto *label2 = new QLabel(tr("Select a format to load."), this);
    label2->setObjectName(QStringLiteral("label_2"));
    auto *label = new QLabel(tr("Format:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_cmbFormat = new QComboBox(this);
    m_cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    m_cmbFormat->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_cmbFormat, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->addSpacing(4);
    // Only the width follows the user.
    setFixedHeight(sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DiaDefaultFormat::~DiaDefaultFormat() = default;

void DiaDefaultFormat::setFormats(const QStringList &names, int index)
{
    m_cmbFormat->clear();
    m_cmbFormat->addItems(names);
    m_cmbFormat->setCurrentIndex(index);
}

int DiaDefaultFormat::selectedIndex() const
{
    return std::max(m_cmbFormat->currentIndex(), 0);
}

} // namespace Tvl::AppWidgets
