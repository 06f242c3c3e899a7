#pragma once

namespace Tvl::OrvixShared {

class MessagePipe;
class OrvixMessage;
class OrvixMultiMessage;

// The process-wide distributor of the bus and the calls around it.
namespace MessageCenterImpl {

class QDistributor;

// Null while none exists.
QDistributor *distributor();
void createDistributor();
// Creates the distributor when none exists.
void registerPipe(MessagePipe *pipe);
void unregisterPipe(MessagePipe *pipe);
// Call only once no party sends any more.
void destroyDistributor();

void distributeMessage(const MessagePipe *sender, const OrvixMessage &message);
// An empty batch, or one sent while no distributor exists, goes nowhere.
void distributeMultiMessage(const MessagePipe *sender, const OrvixMultiMessage &multiMessage);

} // namespace MessageCenterImpl
} // namespace Tvl::OrvixShared
