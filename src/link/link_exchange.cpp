#include "link/link_exchange.h"

#include "platform/ui/events.h"

namespace {
int exchangeDepth = 0;
int eventPointDepth = 0;
}  // namespace

LinkExchange::LinkExchange() {
  if (exchangeDepth > 0 && eventPointDepth > 0) return;
  granted_ = true;
  ++exchangeDepth;
}

LinkExchange::~LinkExchange() {
  if (granted_) --exchangeDepth;
}

LinkEventPoint::LinkEventPoint() { ++eventPointDepth; }

LinkEventPoint::~LinkEventPoint() { --eventPointDepth; }

bool LinkExchangeRunning() { return exchangeDepth > 0; }

void LinkDoEvents() {
  LinkEventPoint point;
  platform::DoEvents();
}
