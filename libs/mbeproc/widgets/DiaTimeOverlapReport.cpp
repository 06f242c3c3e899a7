/*
 * Builds a dialog that shows the outcome of a trajectory time check as a coloured line above a
 * read-only text box. The constructor does all the work: it lays out the widgets, then fills them
 * from the result code and the report lines. resultText maps the code to its text and, being
 * static, can be used without a dialog.
 */
#include "mbeproc/widgets/DiaTimeOverlapReport.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpacerItem>

namespace Tvl::ProcWidgets {

DiaTimeOverlapReport::DiaTimeOverlapReport(int result, const QStringList &report, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaTimeOverlapReport"));
    setWindowTitle(tr("Trajectory Time Overlap Check"));
    setSizeGripEnabled(true);
    resize(979, 546);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    // Equal expanding spacers on both sides keep the caption and the result centred when the
    // dialog is widened.
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *inner = new QHBoxLayout;
    inner->setSpacing(6);
    QFont font;
    font.setPointSize(8);
    auto *caption = new QLabel(tr("Check Result:"), this);
    caption->setFont(font);
    // The text is a placeholder, replaced at the end of the constructor before the dialog can be
    // shown.
    m_result = new QLabel(tr("OK"), this);
    m_result->setObjectName(QStringLiteral("lbResult"));
    m_result->setFont(font);
    m_result->setWordWrap(false);
    inner->addWidget(caption);
    inner->addWidget(m_result);
    top->addLayout(inner);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(top, 0, 0);

    auto *group = new QGroupBox(tr("Report"), this);
    auto *groupGrid = new QGridLayout(group);
    groupGrid->setSpacing(6);
    groupGrid->setContentsMargins(11, 11, 11, 11);
    m_report = new QPlainTextEdit(group);
    m_report->setObjectName(QStringLiteral("teReport"));
    m_report->setReadOnly(true);
    // Lets the user select and copy report lines with the mouse or the keyboard, although the box
    // cannot be edited.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    groupGrid->addWidget(m_report, 0, 0);
    grid->addWidget(group, 1, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    grid->addWidget(buttons, 2, 0);
    // Close has the reject role in a QDialogButtonBox, so it arrives as rejected; without this
    // connection the button would do nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Each entry becomes a line of its own, and an empty list leaves the box empty. Plain text
    // keeps characters such as "<" from being read as markup.
    m_report->setPlainText(report.join(QLatin1Char('\n')));
    m_result->setText(resultText(result));
    // Only code 0 is green. A cancelled check (3) is red as well, and so is an unknown code, whose
    // text is empty.
    m_result->setStyleSheet(result == 0
            ? QStringLiteral("QLabel { color : white; background-color : green; }")
            : QStringLiteral("QLabel { color : white; background-color : red; }"));
}

DiaTimeOverlapReport::~DiaTimeOverlapReport() = default;

QString DiaTimeOverlapReport::resultText(int result)
{
    switch (result) {
    case 0: return tr("OK - Trajectory overlaps all data");
    case 1: return tr("ERROR - Survey Configuration could not be read.");
    case 2: return tr("ERROR - Trajectory File could not be read.");
    case 3: return tr("Cancelled By User");
    case 4: return tr("ERROR - Data lies outside time of trajectory");
    default: return QString();
    }
}

} // namespace Tvl::ProcWidgets
