#pragma once

#include "acquisition/bus/OrvixMessage.h"

#include <QMetaType>

#include <memory>
#include <vector>

namespace Tvl::OrvixShared {

// What a display window and its worker send each other.
class IGuiMessageContent
{
public:
    virtual ~IGuiMessageContent() = default;
    virtual int contentKind() const = 0;
};

// A copyable message with shared, read-only content, or none.
struct GuiMessage
{
    std::shared_ptr<const IGuiMessageContent> content;
};

} // namespace Tvl::OrvixShared

namespace Display {

// The default worker's reply: the bus messages collected since its previous reply, oldest first.
class DefaultGuiMessageContent : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 0; }

    std::vector<Tvl::OrvixShared::OrvixMessage> messages;
};

} // namespace Display

Q_DECLARE_METATYPE(Tvl::OrvixShared::GuiMessage)
