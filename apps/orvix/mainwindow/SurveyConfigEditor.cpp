#include "mainwindow/SurveyConfigEditor.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/IOFactory.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "widgets/forms/QWidgetDialog.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <memory>

namespace {

// Changes that need the acquisition to be stopped.
constexpr uint32_t kMajorChanges = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;

} // namespace

bool runSurveyConfigEditor(QWidget *parent, const Tvl::SurveyConfig::SurveyConfiguration &current,
    const SurveyConfigEditRequest &request, Tvl::SurveyConfig::SurveyConfiguration &edited)
{
    using Tvl::SurveyConfigWidgets::widgetSurveyConfig;
    const int flags = request.online || request.remoteDisplay ? 0xF8 : 0xD8;
    auto *editor = new widgetSurveyConfig(flags);
    // Only the acquisition program can open ports: its editor offers the driver test.
    editor->setIOFactory(std::make_unique<Tvl::SurveyConfigWidgetsIO::IOFactory>());
    editor->setPositionProvider(request.positionProvider);
    editor->setSurveyConfig(current);

    const QString name = current.filePath.isEmpty() ? QObject::tr("Untitled")
                                                    : QFileInfo(current.filePath).fileName();
    const int buttons = request.remoteDisplay ? Tvl::Widgets::QWidgetDialog::Close
                                              : Tvl::Widgets::QWidgetDialog::Ok
            | Tvl::Widgets::QWidgetDialog::Cancel;
    Tvl::Widgets::QWidgetDialog dialog(
        QObject::tr("Survey Configuration - ") + name, editor, parent, buttons);
    dialog.setAccessibleDescription(QObject::tr("Survey Configuration"));
    QObject::connect(&dialog, &Tvl::Widgets::QWidgetDialog::onAccept, editor,
        [editor, &dialog, &current, &request](bool *bContinue) {
            if (!editor->checkValidity(true)) {
                *bContinue = false;
                return;
            }
            if (request.recording
                && (editor->getSurveyConfig().compareChanges(current) & kMajorChanges)) {
                QString text = QObject::tr("It is not allowed to change major (offline) settings "
                                           "during recording. Please stop recording first.");
                if (!request.recordShortcut.isEmpty())
                    text += QObject::tr("\nYou can do this with key: ") + request.recordShortcut;
                QMessageBox::critical(&dialog, QString(), text);
                *bContinue = false;
            }
        });
    QSettings settings;
    if (!editor->restoreState(settings, QStringLiteral("SurveyConfigDialog")))
        dialog.resize(700, 700);
    const int result = request.run ? request.run(dialog) : dialog.exec();
    const bool accepted = result == QDialog::Accepted && !request.remoteDisplay;
    if (accepted)
        edited = editor->getSurveyConfig();
    editor->saveState(settings, QStringLiteral("SurveyConfigDialog"));
    return accepted;
}
