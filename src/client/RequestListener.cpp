/*
 * Numbers each new listener from one atomic counter, starting at 0; both notifications do nothing
 * unless overridden.
 */
#include "client/RequestListener.h"

#include <atomic>

namespace
{
std::atomic<int> nextListenerId{0};
} // namespace

RequestListener::RequestListener() : listenerId(nextListenerId++) {}

void RequestListener::NotifyRequestDone(void*, int) {}

void RequestListener::NotifyRequestFailed(int) {}
