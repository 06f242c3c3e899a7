#include "decode/widgets/formats/FormatCustomisation.h"

#include "decode/widgets/formats/DiaFormatFields.h"
#include "decode/widgets/formats/FormatCombo.h"
#include "decode/widgets/formats/FormatFileStore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>

namespace Tvl::Decode::Fmt {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FormatCustomisation", text);
}

} // namespace

FormatCustomisation::~FormatCustomisation() = default;

bool FormatCustomisation::onFormatSelected(
    QComboBox *list, FormatFileStore &store, bool import, QWidget *parent)
{
    FormatDefCollection &formats = store.formats();
    const QString name = list->currentData().toString();
    const FormatDef *selected = formats.find(name);
    if (list->currentIndex() < 0 || !selected)
        return false;
    FormatDef edited;
    bool removeRequested = false;
    if (!editFormat(store.kind(), *selected, list->count() < 2, import, parent, edited,
            removeRequested))
        return false;

    QString select = edited.Description;
    if (removeRequested) {
        formats.remove(name);
    } else if (edited.Description == name) {
        *formats.find(name) = edited;
    } else if (FormatDef *existing = formats.find(edited.Description)) {
        const QString suggestion = formats.uniqueName(edited.Description);
        const int answer = askYesNoCancel(parent, tr("Customize Format"),
            tr("Another definition with this name already exists. Do you want to create a new "
               "definition '")
                + suggestion + tr("'?\n")
                + tr("Press No if you want to overwrite the existing definition.\nPress cancel "
                     "to discard the new definition."));
        if (answer == QMessageBox::Yes) {
            edited.Description = suggestion;
            select = suggestion;
            formats.push_back(edited);
        } else if (answer == QMessageBox::No) {
            *existing = edited;
        }
    } else {
        formats.push_back(edited);
    }
    fillFormatCombo(list, formats, select, true);
    if (!store.save())
        showCritical(parent, tr("Customize Format"), store.errorText());
    return true;
}

bool FormatCustomisation::editFormat(int kind, const FormatDef &format, bool removeDisabled,
    bool import, QWidget *parent, FormatDef &edited, bool &removeRequested)
{
    AppWidgets::DiaFormatFields dialog(kind, format, removeDisabled, import, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    edited = dialog.formatDef();
    removeRequested = dialog.removeRequested();
    return true;
}

int FormatCustomisation::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(
        parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void FormatCustomisation::showCritical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

} // namespace Tvl::Decode::Fmt
