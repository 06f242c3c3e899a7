/*
 * Lets the user pick a file and a part count, shows the resulting part size and hands both to
 * TextFileSplitter. The chosen path lives in m_fileName; the read-only line edit, the size label
 * and the Split button are derived from it in updateDisplay, which therefore has to run after each
 * change of the path. onSplit keeps the splitter's status and reports it through the prompt. The
 * dialog stays open after a split, so another one can follow.
 */
#include "areas/DiaSplitFile.h"

#include "util/NumberText.h"
#include "util/TextFileSplitter.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/ProgressEmitter.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {

const QString GeometryKey = QStringLiteral("DiaSplitFile/geometry");

} // namespace

// The QDialog base is constructed before the members, so the default prompt can already take this
// dialog as its parent.
DiaSplitFile::DiaSplitFile(
    QWidget *parent, const QString &startFolder, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_startFolder(startFolder)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    setObjectName(QStringLiteral("DiaSplitFile"));
    setWindowTitle(tr("Split ASCII File"));
    resize(565, 164);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("File Name:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_edtFileName = new QLineEdit(this);
    m_edtFileName->setObjectName(QStringLiteral("edtFileName"));
    m_edtFileName->setReadOnly(true);
    auto *select = new QPushButton(QStringLiteral("..."), this);
    select->setObjectName(QStringLiteral("btnSelectFile"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_edtFileName, 0, 1);
    grid->addWidget(select, 0, 2);
    auto *row = new QHBoxLayout;
    auto *intro = new QLabel(tr("The file will be split in "), this);
    intro->setObjectName(QStringLiteral("label_2"));
    m_cbSplitParts = new QComboBox(this);
    m_cbSplitParts->setObjectName(QStringLiteral("cbSplitParts"));
    // Gives 2, 4, 8, 16, 32, 64 and 128. The combo is filled before currentIndexChanged is
    // connected, so adding the first entry does not call the slot.
    for (int parts = 2; parts <= 128; parts *= 2)
        m_cbSplitParts->addItem(QString::number(parts));
    m_lblFileSizeInfo = new QLabel(tr("File Size Info"), this);
    m_lblFileSizeInfo->setObjectName(QStringLiteral("lblFileSizeInfo"));
    row->addWidget(intro);
    row->addWidget(m_cbSplitParts);
    row->addWidget(m_lblFileSizeInfo);
    row->addStretch();
    grid->addLayout(row, 1, 1);
    grid->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnSplit = new QPushButton(tr("Split"), this);
    m_btnSplit->setObjectName(QStringLiteral("btnSplit"));
    auto *close = new QPushButton(tr("Cancel"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_btnSplit);
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(m_btnSplit, &QPushButton::clicked, this, &DiaSplitFile::onSplit);
    connect(select, &QPushButton::clicked, this, &DiaSplitFile::onSelectFile);
    connect(close, &QPushButton::clicked, this, &DiaSplitFile::onClose);
    connect(m_cbSplitParts, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaSplitFile::onSplitPartsChanged);
    QSettings settings;
    if (settings.contains(GeometryKey))
        restoreGeometry(settings.value(GeometryKey).toByteArray());
    updateDisplay();
}

// Parses the entry's text, so the entries have to stay plain numbers. The smallest is 2, which
// lets updateDisplay divide by the result.
int DiaSplitFile::partCount() const
{
    return m_cbSplitParts->currentText().toInt();
}

void DiaSplitFile::updateDisplay()
{
    if (!m_fileName.isEmpty()) {
        // Integer division drops the remainder: 1001 bytes in 4 parts shows as 250. The figure is
        // for the label only; the splitter receives the file name and the count.
        const qint64 part = QFileInfo(m_fileName).size() / partCount();
        m_lblFileSizeInfo->setText(tr(" parts with size ") + Tvl::Util::byteSizeText(part) + tr(" each."));
    } else {
        m_lblFileSizeInfo->setText(tr(" parts."));
    }
    m_btnSplit->setEnabled(!m_fileName.isEmpty());
    m_edtFileName->setText(m_fileName);
}

void DiaSplitFile::chooseFile(const QString &path)
{
    // A cancelled file dialog keeps the file chosen before, so Split never runs on nothing.
    if (path.isEmpty())
        return;
    m_fileName = path;
    m_startFolder = QFileInfo(path).absolutePath();
    updateDisplay();
}

void DiaSplitFile::onSelectFile()
{
    chooseFile(QFileDialog::getOpenFileName(this, tr("Select ASCII File"), m_startFolder, tr("All Files (*.*)")));
}

void DiaSplitFile::onSplitPartsChanged()
{
    // Without a file the label names no size, so a new count changes nothing on screen.
    if (!m_fileName.isEmpty())
        updateDisplay();
}

void DiaSplitFile::onSplit()
{
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Splitting Files"), true, false);
    Tvl::Util::TextFileSplitter splitter(m_fileName, partCount());
    m_lastStatus = splitter.splitTextFile(progress);
    // Progress ends before the result is reported, because ask does not return until the user has
    // answered.
    Tvl::AppUtil::endProgress();
    const QString text = Tvl::Util::TextFileSplitter::splitResultMessage(m_lastStatus);
    // Both 0 and 1 are reported as information with the offer to open the source file's folder;
    // any other status is reported as critical.
    if (m_lastStatus == 0 || m_lastStatus == 1) {
        if (m_prompt->ask(QMessageBox::Information, tr("Split ASCII file"),
                text + tr("\nPress Open to view folder with splitted files."),
                QMessageBox::Ok | QMessageBox::Open)
            == QMessageBox::Open)
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_fileName).absolutePath()));
    } else {
        m_prompt->inform(QMessageBox::Critical, tr("Split ASCII file"), text);
    }
}

void DiaSplitFile::onClose()
{
    // Goes through the override below, so Cancel stores the geometry just as Esc does.
    reject();
}

void DiaSplitFile::reject()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
