#pragma once

#include "decode/formats/FormatDef.h"

#include <QString>

class QComboBox;
class QWidget;

namespace Tvl::Decode::Fmt {

class FormatFileStore;

// Lets the user customise the format chosen in a format list and keeps the list and the
// kind's file in step with the result.
class FormatCustomisation
{
public:
    FormatCustomisation() = default;
    virtual ~FormatCustomisation();

    // True when the format fields dialog was accepted. A failed write is reported.
    bool onFormatSelected(QComboBox *list, FormatFileStore &store, bool import, QWidget *parent);

protected:
    // Runs the format fields dialog; false when it was cancelled.
    virtual bool editFormat(int kind, const FormatDef &format, bool removeDisabled, bool import,
        QWidget *parent, FormatDef &edited, bool &removeRequested);
    // QMessageBox::Yes, No or Cancel.
    virtual int askYesNoCancel(QWidget *parent, const QString &title, const QString &text);
    virtual void showCritical(QWidget *parent, const QString &title, const QString &text);
};

} // namespace Tvl::Decode::Fmt
