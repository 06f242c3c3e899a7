#include "project/widgets/DiaRenameProject.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

DiaRenameProject::DiaRenameProject(const QString &currentName, QWidget *parent)
    : QDialog(parent)
    , m_currentName(currentName)
{
    setObjectName(QStringLiteral("DiaRenameProject"));
    setWindowTitle(tr("Rename Project"));
    setWindowIcon(QIcon(QStringLiteral(":/images/vacu cleaner.ico")));
    resize(432, 210);
    setSizeGripEnabled(true);

    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Rename the Project and the containing folder.\n"
                                "The project will be shortly closed and re-opened."),
        this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(false);
    layout->addWidget(label, 0, 0);

    auto *group = new QGroupBox(tr("New Project Name"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->setObjectName(QStringLiteral("gridLayout_2"));
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    m_edit = new QLineEdit(group);
    m_edit->setObjectName(QStringLiteral("edtProjectName"));
    groupLayout->addWidget(m_edit, 0, 0);
    layout->addWidget(group, 1, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 2, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaRenameProject::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaRenameProject::reject);

    m_edit->setText(currentName);
    m_edit->setFocus();
    m_edit->selectAll();
    QCoreApplication::processEvents();
}

DiaRenameProject::~DiaRenameProject() = default;

QString DiaRenameProject::getNewName() const
{
    return m_edit->text();
}

void DiaRenameProject::accept()
{
    const QString name = m_edit->text();
    if (name.isEmpty() || name == m_currentName)
        return;
    QDialog::accept();
}
