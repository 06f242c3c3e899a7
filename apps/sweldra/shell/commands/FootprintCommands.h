#pragma once

#include <QObject>

#include <functional>

class ICommandContext;

namespace Tvl::Data {
struct PingBeam;
}

// The context-menu commands on one footprint, which they read from the triggering action's
// "fp" property: its information to the clipboard, and the footprints of its cell edited by
// list as one undo step.
class FootprintCommands : public QObject
{
    Q_OBJECT

public:
    explicit FootprintCommands(ICommandContext &context, QObject *parent = nullptr);
    ~FootprintCommands() override;

    // The footprint a context-menu entry carries ("fp"), null for none.
    static const Tvl::Data::PingBeam *footprintOf(const QObject *entry);

public slots:
    void OnCopyPointToClipboard();
    // The Tools menu's edit of the footprints of the inspection area, or of single's cell; a
    // warning without either. sliceChanged: called after an edit was committed.
    void editInspectionArea(
        const Tvl::Data::PingBeam *single, const std::function<void()> &sliceChanged);

private:
    ICommandContext &m_context;
};
