/*
 * Hands out one shared state, built on the first call.
 */
#include "platform/frame/PlatformState.h"

PlatformState& Platform()
{
    static PlatformState state;
    return state;
}
