/*
 * Exchanges mounting angles between pages as XML text on the clipboard: a copy writes the whole
 * system, a paste parses it as a multibeam system and takes the mountings of its transducer 0, and
 * a separate message tells the user the result.
 */
#include "surveyconfig/widgets/MountingAnglesClipboard.h"

#include "surveyconfig/systems/SystemMultibeam.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMessageBox>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

void copySystemToClipboard(const SystemBase &system)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    system.writeXml(writer);
    QApplication::clipboard()->setText(text);
}

bool clipboardMountingAngles(sMountingAngles &tx, sMountingAngles &rx)
{
    QXmlStreamReader reader(QApplication::clipboard()->text());
    if (!reader.readNextStartElement())
        return false;
    SystemMultibeam pasted;
    // The outputs are assigned after the parse and the head count have both passed, so a failed
    // paste leaves the caller's tx and rx unchanged.
    if (!pasted.readXml(reader) || pasted.getTransducerCount() < 1)
        return false;
    tx = pasted.getTransducer(0).getTxMounting();
    rx = pasted.getTransducer(0).getRxMounting();
    return true;
}

void reportMountingPaste(QWidget *parent, bool pasted, bool severalHeads)
{
    // Free functions have no tr() of their own, so the translation context is named here;
    // translations are looked up under that name.
    const auto tr = [](const char *text) { return QCoreApplication::translate("MountingAngles", text); };
    const QString title = tr("Parse Mounting angles");
    if (!pasted) {
        QMessageBox::critical(parent, title,
            tr("Mounting angles failed to read from clipboard, did you copy the correct info?"), QMessageBox::Ok);
        return;
    }
    QString text = tr("Loaded mounting angles from clipboard.");
    if (severalHeads)
        text += QLatin1Char('\n') + tr("[Note that for multiple transducers you must repeat this for each transducer.]");
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

} // namespace Tvl::SurveyConfigWidgets
