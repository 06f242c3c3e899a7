/*
 * Lets the user edit the stream definitions of an ASCII export and hands them back inside the
 * export settings. The constructor unpacks the definitions from AdvancedSettings into the stream
 * editor, together with a provider made from the first input file. accept checks the edited list
 * and leaves the dialog open when it cannot be exported. exportSettings packs the list again into
 * a copy of the settings received, so the caller gets its other fields back unchanged.
 */
#include "export/DiaExportASCIISettings.h"

#include "decode/formats/StreamDef.h"
#include "decode/tvlraw/ConfigLinkProviderTvlRaw.h"
#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "planning/widgets/DialogGeometry.h"
#include "util/widgets/MessageBoxPrompt.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace GenericExport {

namespace {

const QString settingsGroup = QStringLiteral("DiaExportASCIISettings");
// Raw data and results of the recorded configuration.
constexpr qint32 itemGroups = 3;

} // namespace

// A caller may pass its own prompt; without one, messages go through a message box prompt created
// for this dialog.
DiaExportASCIISettings::DiaExportASCIISettings(
    const ExportSettings &settings, QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_settings(settings)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    setWindowTitle(QStringLiteral("Export ASCII Settings"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Export Stream(s)"), this);
    box->setObjectName("groupBox");
    auto *boxLayout = new QVBoxLayout(box);
    m_streams = new Tvl::AppWidgets::SetupStreamDefsWidget(box);
    m_streams->setObjectName("widgetSetup");
    boxLayout->addWidget(m_streams);
    auto *note = new QLabel(
        QStringLiteral("Note that there are currently only a limited number of result items available."),
        box);
    note->setObjectName("label");
    note->setWordWrap(true);
    boxLayout->addWidget(note);
    layout->addWidget(box);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("buttonBox");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaExportASCIISettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaExportASCIISettings::reject);

    // With no input files the provider is given an empty path.
    const QString first = m_settings.InputFiles.isEmpty() ? QString() : m_settings.InputFiles.first();
    auto provider = std::make_shared<Tvl::Decode::Fmt::ConfigLinkProviderTvlRaw>(first, itemGroups);
    Tvl::Decode::Fmt::StreamDefList streams;
    Tvl::Decode::Fmt::readStreamDefs(streams, m_settings.AdvancedSettings);
    m_streams->setStreamDefinitions(provider, streams);
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportASCIISettings::~DiaExportASCIISettings() = default;

// Reads the editor as it stands, whether or not the dialog was accepted, so callers should check
// the dialog result before using it.
ExportSettings DiaExportASCIISettings::exportSettings() const
{
    ExportSettings result = m_settings;
    result.AdvancedSettings = Tvl::Decode::Fmt::writeStreamDefs(m_streams->streamDefinitions());
    return result;
}

// A failed check returns before QDialog::accept, so the user's edits stay on screen to be
// corrected.
void DiaExportASCIISettings::accept()
{
    const Tvl::Decode::Fmt::StreamDefList &streams = m_streams->streamDefinitions();
    if (streams.isEmpty()) {
        m_prompt->inform(
            QMessageBox::Critical, QString(), QStringLiteral("Please define at least one format."));
        return;
    }
    // The export replays recorded items: there is no clock to run timed streams on.
    for (const Tvl::Decode::Fmt::StreamDef &stream : streams) {
        // Inactive streams are passed over, so a list with only inactive ones is accepted. The
        // flags are a bit mask: a stream that has OnItem together with other triggers passes too.
        if (stream.isActive() && (stream.trigger().flags & Tvl::Decode::Fmt::StreamTrigger::OnItem) == 0) {
            m_prompt->inform(QMessageBox::Critical, QString(),
                QStringLiteral("Sorry, Currently only triggering on update of a data item is supported."));
            return;
        }
    }
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

// Cancelling also keeps the window geometry. Pressing Escape arrives here as well, since QDialog
// routes it to reject.
void DiaExportASCIISettings::reject()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace GenericExport
