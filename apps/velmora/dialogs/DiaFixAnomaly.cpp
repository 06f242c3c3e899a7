#include "dialogs/DiaFixAnomaly.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaFixAnomaly");

} // namespace

DiaFixAnomaly::DiaFixAnomaly(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaFixAnomaly"));
    setWindowTitle(QStringLiteral("Auto Fix"));
    resize(479, 382);
    auto *layout = new QVBoxLayout(this);
    auto *method = new QGroupBox(QStringLiteral("Fix Method"), this);
    auto *methodLayout = new QVBoxLayout(method);
    horizontal_ = new QCheckBox(QStringLiteral("Fix Horizontal"), method);
    horizontal_->setObjectName(QStringLiteral("cbFixHorizontal"));
    straightLine_ = new QRadioButton(QStringLiteral("Straight Line Interpolation"), method);
    straightLine_->setObjectName(QStringLiteral("rbStraightLine"));
    useHeading_ = new QRadioButton(QStringLiteral("Use Heading and begin and end speed"), method);
    useHeading_->setObjectName(QStringLiteral("rbUseHeading"));
    vertical_ = new QCheckBox(QStringLiteral("Fix Vertical"), method);
    vertical_->setObjectName(QStringLiteral("cbFixVertical"));
    extrapolation_
        = new QCheckBox(QStringLiteral("Allow Extrapolation at begin and end of line"), method);
    extrapolation_->setObjectName(QStringLiteral("cbAllowExtrapolation"));
    extrapolation_->setToolTip(
        QStringLiteral("When this option is enabled then extrapolation is used at begin and end "
                       "of line.\nThis is not advised because it can be inaccurate."));
    for (QWidget *w : std::initializer_list<QWidget *> {
             horizontal_, straightLine_, useHeading_, vertical_, extrapolation_ })
        methodLayout->addWidget(w);
    layout->addWidget(method);
    layout->addStretch();
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &DiaFixAnomaly::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &DiaFixAnomaly::reject);

    QSettings stored;
    stored.beginGroup(group);
    restoreGeometry(stored.value(QStringLiteral("geometry")).toByteArray());
    horizontal_->setChecked(stored.value(QStringLiteral("UseHorizontalInterpolation"), false).toBool());
    vertical_->setChecked(stored.value(QStringLiteral("UseVerticalInterpolation"), false).toBool());
    const bool heading = stored.value(QStringLiteral("UseHeadingForInterpolation"), false).toBool();
    useHeading_->setChecked(heading);
    straightLine_->setChecked(!heading);
    extrapolation_->setChecked(stored.value(QStringLiteral("AllowExtrapolation"), false).toBool());
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {
             horizontal_, straightLine_, useHeading_, vertical_, extrapolation_ })
        connect(b, &QAbstractButton::toggled, this, &DiaFixAnomaly::takeControls);
    takeControls();
}

void DiaFixAnomaly::takeControls()
{
    options_.horizontalFix = horizontal_->isChecked();
    options_.useHeading = useHeading_->isChecked();
    options_.verticalFix = vertical_->isChecked();
    options_.allowExtrapolation = extrapolation_->isChecked();
    straightLine_->setEnabled(horizontal_->isChecked());
    useHeading_->setEnabled(horizontal_->isChecked());
    buttons_->button(QDialogButtonBox::Ok)
        ->setEnabled(horizontal_->isChecked() || vertical_->isChecked());
}

void DiaFixAnomaly::store()
{
    QSettings stored;
    stored.beginGroup(group);
    stored.setValue(QStringLiteral("geometry"), saveGeometry());
    stored.setValue(QStringLiteral("UseHorizontalInterpolation"), bool(options_.horizontalFix));
    stored.setValue(QStringLiteral("UseVerticalInterpolation"), bool(options_.verticalFix));
    stored.setValue(QStringLiteral("UseHeadingForInterpolation"), bool(options_.useHeading));
    stored.setValue(QStringLiteral("AllowExtrapolation"), bool(options_.allowExtrapolation));
}

void DiaFixAnomaly::accept()
{
    store();
    QDialog::accept();
}

void DiaFixAnomaly::reject()
{
    store();
    QDialog::reject();
}
