/*
 * Shows a format editor as the device's set-up page and moves the record format between it and the
 * settings. The constructor prepares the editor, load fills it, and store writes back whatever it
 * holds at that moment. validate also reads the editor, not the settings, and store does not call
 * it, so checking before storing is up to the caller.
 */
#include "drivers/Generic/GenericSetupWidget.h"

#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/ConfigLinkProviderDummy.h"
#include "decode/formats/FormatDefCollection.h"
#include "decode/widgets/formats/FormatEditorWidget.h"
#include "drivers/Generic/GenericFormatSystems.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QGridLayout>
#include <QMessageBox>

namespace {

// Input records, offered with their split mode and extras and the options button.
constexpr int inputRecords = 4;
constexpr int editorOptions = Tvl::AppWidgets::FormatEditorWidget::ShowOptionsButton
    | Tvl::AppWidgets::FormatEditorWidget::ShowDescriptionColumn
    | Tvl::AppWidgets::FormatEditorWidget::InputSplitModeAndExtras;

} // namespace

GenericSetupWidget::GenericSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_editor(new Tvl::AppWidgets::FormatEditorWidget(this))
{
    setObjectName(QStringLiteral("GenericSetupWidget"));
    resize(780, 551);
    setWindowTitle(tr("Generic Setup Widget"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_editor, 0, 0);
    m_editor->setup(inputRecords, std::make_shared<Tvl::Decode::Fmt::ConfigLinkProviderDummy>(),
        editorOptions);
}

GenericSetupWidget::~GenericSetupWidget() = default;

void GenericSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    Tvl::Decode::Fmt::FormatDef format;
    if (settings)
        format = readGenericFormat(*settings);
    // Null settings, a missing or unreadable "Format1" and a format without fields all arrive here
    // with no fields, so the editor opens on the built-in format instead of an empty one.
    if (format.fields.isEmpty())
        format = Tvl::Decode::Fmt::makeTvlVariousFormat();
    m_editor->setFormatDef(format, {});
}

void GenericSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    // Clearing first drops the other keys too, so "Format1" is the only one left afterwards.
    settings->detailedSettings.clear();
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(m_editor->formatDef());
    QString xml;
    formats.toXml(xml);
    settings->detailedSettings.insert(QStringLiteral("Format1"), xml);
}

void GenericSetupWidget::validate(bool &bContinue)
{
    const Tvl::Decode::Fmt::FormatDef format = m_editor->formatDef();
    // One of the two is enough: a header with an empty terminator passes.
    bContinue = !format.Terminator.isEmpty() || !format.headerLines.isEmpty();
    if (!bContinue)
        showCritical(tr("The record format has neither a terminator nor a header, so the "
                        "records cannot be told apart. Please set one of them."));
}

void GenericSetupWidget::showCritical(const QString &text)
{
    // The call returns only once the user has closed the box.
    QMessageBox::critical(this, tr("Generic Driver"), text);
}
