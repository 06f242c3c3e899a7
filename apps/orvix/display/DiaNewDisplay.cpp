#include "display/DiaNewDisplay.h"

#include "display/DisplaySet.h"
#include "display/DisplayTypes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpacerItem>

namespace Display {

namespace {

const QString group = QStringLiteral("DiaNewWindow");

QString boxTitle()
{
    return QCoreApplication::translate("DiaNewDisplay", "Display Management");
}

} // namespace

DiaNewDisplay::DiaNewDisplay(const DisplaySet *target, bool embedded, QWidget *parent)
    : QDialog(parent)
    , m_target(target)
    , m_embedded(embedded)
{
    setObjectName(QStringLiteral("DiaNewDisplay"));
    setWindowTitle(tr("New Display"));
    setAccessibleDescription(tr("Add Display"));
    setSizeGripEnabled(true);
    resize(423, 262);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *intro = new QLabel(
        tr("Select a display type and unique title. Then press ok to start the new display."), this);
    intro->setObjectName(QStringLiteral("label_2"));
    intro->setWordWrap(true);
    outer->addWidget(intro, 0, 0);
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(15);
    fields->setContentsMargins(0, 0, 0, 0);
    auto *typeLabel = new QLabel(tr("Type:"), this);
    typeLabel->setObjectName(QStringLiteral("label"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbType"));
    m_type->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *titleLabel = new QLabel(tr("Title:"), this);
    titleLabel->setObjectName(QStringLiteral("label_3"));
    m_title = new QComboBox(this);
    m_title->setObjectName(QStringLiteral("cmbTitle"));
    m_title->setEditable(true);
    fields->addWidget(typeLabel, 0, 0);
    fields->addWidget(m_type, 0, 1);
    fields->addWidget(titleLabel, 1, 0);
    fields->addWidget(m_title, 1, 1);
    outer->addLayout(fields, 1, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 3, 0);

    for (const auto &entry : displayTypeNames())
        m_type->addItem(displayTypeIcon(entry.first), entry.second, entry.first);
    m_type->setCurrentIndex(0);
    if (m_target) {
        for (const auto &d : m_target->displays)
            m_title->addItem(d.title);
    }
    m_title->setEditText(defaultTitle());

    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaNewDisplay::onTypeChanged);
    connect(m_title->lineEdit(), &QLineEdit::textEdited, this, [this] { m_titleEdited = true; });
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaNewDisplay::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaNewDisplay::reject);

    QSettings settings;
    settings.beginGroup(group);
    restoreGeometry(settings.value(m_embedded ? QStringLiteral("GeometryDM") : QStringLiteral("Geometry")).toByteArray());
    const int last = m_type->findData(settings.value(QStringLiteral("LastType"), 101).toInt());
    if (last >= 0)
        m_type->setCurrentIndex(last);
    focusTitle();
}

int DiaNewDisplay::type() const
{
    return m_type->currentData().toInt();
}

QString DiaNewDisplay::title() const
{
    return m_title->currentText();
}

QString DiaNewDisplay::defaultTitle() const
{
    const QString base = tr("Untitled");
    if (!m_target)
        return base;
    const auto taken = [this](const QString &candidate) {
        for (const auto &d : m_target->displays) {
            if (d.type == type() && d.title.compare(candidate, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString candidate = base;
    for (int n = 1; taken(candidate); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

void DiaNewDisplay::onTypeChanged()
{
    if (!m_titleEdited)
        m_title->setEditText(defaultTitle());
}

void DiaNewDisplay::focusTitle()
{
    m_title->setFocus();
    m_title->lineEdit()->selectAll();
}

void DiaNewDisplay::accept()
{
    if (title().isEmpty()) {
        QMessageBox::critical(this, boxTitle(),
            tr("Display title is empty, this is not allowed. Press OK to fill with default name, then try again."));
        m_title->setEditText(defaultTitle());
        focusTitle();
        return;
    }
    if (m_target) {
        for (const auto &d : m_target->displays) {
            if (d.type == type() && d.title.compare(title(), Qt::CaseInsensitive) == 0) {
                QMessageBox::critical(
                    this, boxTitle(), tr("A display title should be unique. Please enter a unique title."));
                focusTitle();
                return;
            }
        }
    } else if (QMessageBox::question(this, boxTitle(),
                   tr("No Active Display Set Selected. Create a New Display Set and add the display?"),
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    storeSettings();
    QDialog::accept();
}

void DiaNewDisplay::reject()
{
    storeSettings();
    QDialog::reject();
}

void DiaNewDisplay::storeSettings()
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(m_embedded ? QStringLiteral("GeometryDM") : QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastType"), type());
}

} // namespace Display
