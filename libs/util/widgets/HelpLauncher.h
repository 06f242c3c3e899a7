#pragma once

#include "util/widgets/AcrobatReaderControl.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Tvl::Util {

// Context help: F1 anywhere in the application shows the manual at the destination named by
// the accessible description of the focus widget or its nearest described parent.
class HelpLauncher : public QObject
{
    Q_OBJECT

public:
    enum Status
    {
        NoDocument = 0,
        ReaderNotStarted = 1,
        ReaderWithoutControl = 2,
        Shown = 3
    };

    // Watches the events of the whole application. A null opener: the desktop's association.
    HelpLauncher(const QString &documentPath, QObject *parent,
        std::shared_ptr<Platform::IUrlOpener> opener = nullptr);
    ~HelpLauncher() override;

    // The manual at the destination, at its start when empty.
    int showTopic(const QString &destination);
    const QString &documentPath() const { return m_documentPath; }

    // What the user is told after showTopic answered status; empty when the manual shows.
    static QString failureMessage(int status, const QString &documentPath);

    // The description of the focus widget or its nearest described parent; empty without one.
    static QString focusDestination();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_documentPath;
    AcrobatReaderControl m_control;
};

} // namespace Tvl::Util
