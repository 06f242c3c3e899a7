#include "widgets/forms/QWidgetDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::Widgets {

namespace {

const char *const revertProperty = "RevertButton";
const char *const saveAsProperty = "SaveAsButton";

QString geometryEntry(const QString &key)
{
    return key + QStringLiteral("/geometry");
}

} // namespace

QWidgetDialog::QWidgetDialog(const QString &title, QWidget *editor, QWidget *parent, int buttons)
    : QDialog(parent, Qt::WindowFlags())
    , m_editor(editor)
{
    setWindowTitle(title);
    if (editor) {
        editor->setParent(this);
        if (!editor->windowIcon().isNull())
            setWindowIcon(editor->windowIcon());
    }
    setSizeGripEnabled(true);

    auto *grid = new QGridLayout(this);
    auto *editorLayout = new QVBoxLayout;
    if (editor)
        editorLayout->addWidget(editor);
    grid->addLayout(editorLayout, 0, 0);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addSpacing(10);
    auto *box = new QDialogButtonBox(this);
    buttonLayout->addWidget(box, 0, Qt::AlignRight);
    grid->addLayout(buttonLayout, 1, 0);

    if (buttons & Ok)
        box->addButton(QDialogButtonBox::Ok);
    if (buttons & Cancel)
        box->addButton(QDialogButtonBox::Cancel);
    if (buttons & Revert) {
        QPushButton *revert = box->addButton(QDialogButtonBox::Reset);
        revert->setText(tr("Revert"));
        revert->setProperty(revertProperty, true);
    }
    if (buttons & Close)
        box->addButton(QDialogButtonBox::Close);
    if (buttons & Save)
        box->addButton(QDialogButtonBox::Save);
    if (buttons & SaveAs) {
        QPushButton *saveAs = box->addButton(QDialogButtonBox::SaveAll);
        saveAs->setText(tr("Save As..."));
        saveAs->setProperty(saveAsProperty, true);
    }
    connect(box, &QDialogButtonBox::accepted, this, &QWidgetDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QWidgetDialog::reject);
    connect(box, &QDialogButtonBox::clicked, this, &QWidgetDialog::onBtnPressed);
}

void QWidgetDialog::setGeometryKey(const QString &key)
{
    m_geometryKey = key;
    if (key.isEmpty())
        return;
    QSettings settings;
    if (settings.contains(geometryEntry(key)))
        restoreGeometry(settings.value(geometryEntry(key)).toByteArray());
}

void QWidgetDialog::onBtnPressed(QAbstractButton *pBtn)
{
    if (pBtn->property(revertProperty).toBool())
        emit onRevertBtn();
    else if (pBtn->property(saveAsProperty).toBool())
        m_saveAsRequested = true;
}

void QWidgetDialog::accept()
{
    m_continue = true;
    emit onAccept(&m_continue);
    if (!m_continue)
        return;
    storeGeometry();
    QDialog::accept();
}

void QWidgetDialog::reject()
{
    storeGeometry();
    QDialog::reject();
}

void QWidgetDialog::storeGeometry()
{
    if (m_geometryKey.isEmpty())
        return;
    QSettings settings;
    settings.setValue(geometryEntry(m_geometryKey), saveGeometry());
}

} // namespace Tvl::Widgets
