/*
 * Lets the user choose how an area is to be changed: smaller, larger, fewer points, or its
 * vertices edited as text. No inflating or reducing happens here; the caller reads the choice from
 * method(), amount() and editedPolygon(). applyMethod ties the method codes to the radio buttons,
 * the visible page and the range of the shared amount field, both for a click and for the stored
 * choice. The area as passed in is kept beside its text form, so that unedited text can be
 * recognised.
 */
#include "gridtools/widgets/DiaInflateArea.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The method is stored as its number, so renumbering the codes would change the meaning of
// settings already saved.
const char *GeometryKey = "DiaInflateArea/geometry";
const char *MethodKey = "DiaInflateArea/LastMethod";
const char *AmountKey = "DiaInflateArea/LastAmount";
} // namespace

// Widgets come first, then the text of the area, then the stored method and last the stored
// amount, since the method decides which amounts are allowed.
DiaInflateArea::DiaInflateArea(const Tvl::Util::GeometryEntry &area, QWidget *parent)
    : QDialog(parent)
    , m_original(area.line)
{
    setObjectName(QStringLiteral("DiaInflateArea"));
    resize(801, 748);
    setWindowIcon(QIcon(QStringLiteral(":/images/accessories-text-editor-3.png")));
    setSizeGripEnabled(true);
    setAccessibleDescription(tr("Recent"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Select Edit Action"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QGridLayout(group);
    auto *radios = new QVBoxLayout();
    m_deflate = new QRadioButton(tr("Deflate [make smaller]"), group);
    m_deflate->setObjectName(QStringLiteral("rbDeflate"));
    m_deflate->setChecked(true);
    m_inflate = new QRadioButton(tr("Inflate [make larger]"), group);
    m_inflate->setObjectName(QStringLiteral("rbInflate"));
    m_reduce = new QRadioButton(tr("Reduce number of points"), group);
    m_reduce->setObjectName(QStringLiteral("rbChangePointCount"));
    m_edit = new QRadioButton(tr("Edit points"), group);
    m_edit->setObjectName(QStringLiteral("rbEditPoints"));
    for (QRadioButton *b : {m_deflate, m_inflate, m_reduce, m_edit})
        radios->addWidget(b);
    radios->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    groupLayout->addLayout(radios, 0, 0, 2, 1);
    m_pages = new QStackedWidget(group);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    auto *amountPage = new QWidget(m_pages);
    amountPage->setObjectName(QStringLiteral("pageAmount"));
    auto *amountLayout = new QVBoxLayout(amountPage);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout();
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *amountLabel = new QLabel(tr("Amount:"), amountPage);
    amountLabel->setObjectName(QStringLiteral("lbAmount"));
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amountLabel, 1);
    m_amount = new QDoubleSpinBox(amountPage);
    m_amount->setObjectName(QStringLiteral("spAmount"));
    m_amount->setDecimals(1);
    m_amount->setRange(0.1, 10000.0);
    m_amount->setValue(1.0);
    row->addWidget(m_amount);
    m_units = new QLabel(QStringLiteral("%"), amountPage);
    m_units->setObjectName(QStringLiteral("lbUnits"));
    row->addWidget(m_units);
    amountLayout->addLayout(row);
    amountLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *editPage = new QWidget(m_pages);
    editPage->setObjectName(QStringLiteral("pageEdit"));
    auto *editLayout = new QVBoxLayout(editPage);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(editPage);
    m_text->setObjectName(QStringLiteral("teGeometry"));
    m_text->setToolTip(tr("One vertex (X, Y, Z) per line, space separated. "));
    editLayout->addWidget(m_text);
    m_pages->addWidget(amountPage);
    m_pages->addWidget(editPage);
    m_pages->setCurrentIndex(1);
    groupLayout->addWidget(m_pages, 0, 1, 2, 1);
    layout->addWidget(group, 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 1, 0);
    setTabOrder(m_deflate, m_inflate);
    setTabOrder(m_inflate, m_reduce);
    setTabOrder(m_reduce, m_edit);
    setTabOrder(m_edit, m_amount);
    setTabOrder(m_amount, m_text);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaInflateArea::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaInflateArea::reject);
    // clicked is sent for user action only; setChecked in applyMethod does not send it, so the
    // handler cannot call itself again.
    for (QRadioButton *b : {m_deflate, m_inflate, m_reduce, m_edit})
        connect(b, &QRadioButton::clicked, this, &DiaInflateArea::OnChangeMethod);

    QSettings s;
    restoreGeometry(s.value(GeometryKey).toByteArray());
    // Kept exactly as put into the editor, because editedPolygon compares against it to detect an
    // edit.
    m_originalText = m_original.verticesToText(QStringLiteral(" "), QStringLiteral("\n"), true, 2);
    m_text->setPlainText(m_originalText);
    if (s.contains(MethodKey)) {
        int code = s.value(MethodKey, 1).toInt();
        // An empty area has no vertices to edit, so a stored choice of editing falls back to
        // inflating.
        if (code == 4 && m_original.isEmpty())
            code = 2;
        applyMethod(code);
    }
    // Follows applyMethod so that the range of the restored method applies: a stored 250 becomes
    // 99 when the method is reducing points.
    if (s.contains(AmountKey))
        setAmount(s.value(AmountKey).toDouble());
    setWindowTitle(tr("Edit Area '") + area.name + QStringLiteral("'"));
}

// The codes are 1 deflate, 2 inflate, 3 reduce points and 4 edit; 3 is what remains when none of
// the other buttons is checked. applyMethod has to use the same numbers.
int32_t DiaInflateArea::method() const
{
    if (m_deflate->isChecked())
        return 1;
    if (m_inflate->isChecked())
        return 2;
    if (m_edit->isChecked())
        return 4;
    return 3;
}

double DiaInflateArea::amount() const
{
    return std::fabs(m_amount->value());
}

// Drops the sign and limits the size to the present maximum: -5 gives 5, and 20000 gives 10000
// while inflating. The spin box itself raises a value below its minimum, so 0 becomes 0.1 there.
void DiaInflateArea::setAmount(double value)
{
    m_amount->setValue(std::fabs(std::clamp(value, -m_amount->maximum(), m_amount->maximum())));
}

// Changing the range also moves the value into it: 250 while inflating turns into 99 on switching
// to reducing, and stays 99 on switching back. Code 4 leaves the range alone, as its page does not
// show the amount.
void DiaInflateArea::applyMethod(int32_t code)
{
    QRadioButton *button = code == 1 ? m_deflate : code == 2 ? m_inflate : code == 4 ? m_edit : m_reduce;
    button->setChecked(true);
    m_pages->setCurrentIndex(code == 4 ? 1 : 0);
    if (code == 1 || code == 2) {
        m_amount->setRange(0.1, 10000.0);
        m_units->hide();
    } else if (code == 3) {
        m_amount->setRange(1.0, 99.0);
        m_units->show();
    }
}

// The buttons have already changed when clicked arrives, so method() gives the new choice and
// applyMethod only adjusts the page and range.
void DiaInflateArea::OnChangeMethod()
{
    applyMethod(method());
}

// Empty for the methods other than editing, so check method() before taking an empty result for an
// empty area.
Tvl::Math::PolyLine3D DiaInflateArea::editedPolygon() const
{
    Tvl::Math::PolyLine3D polygon;
    if (method() != 4)
        return polygon;
    // The text shows two decimals: an untouched text stands for the area as it is.
    if (m_text->toPlainText() == m_originalText)
        return m_original;
    // After any edit all vertices come from the text, also those not touched: a coordinate of
    // 12.3456 shown as 12.35 is then 12.35.
    polygon.parseVertices(m_text->toPlainText(), QStringLiteral(" "), QStringLiteral("\n"));
    return polygon;
}

void DiaInflateArea::accept()
{
    if (m_edit->isChecked()) {
        const Tvl::Math::PolyLine3D polygon = editedPolygon();
        // Applies to unedited text as well, since the original area is counted then. On refusal
        // the dialog stays open with the text intact and nothing is stored.
        if (polygon.count() < 3) {
            QMessageBox::critical(this, QString(),
                tr("The area should consist of at least 3 points. Now it only contains ")
                    + QString::number(polygon.count()) + QStringLiteral("."));
            return;
        }
    }
    QSettings s;
    s.setValue(GeometryKey, saveGeometry());
    s.setValue(MethodKey, method());
    s.setValue(AmountKey, amount());
    QDialog::accept();
}

void DiaInflateArea::reject()
{
    // Cancelling keeps only the window geometry; the method and amount stored at the last OK
    // remain.
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
