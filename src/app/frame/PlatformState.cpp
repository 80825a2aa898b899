/*
 * Holds the one shared state, built on the first call.
 */
#include "app/frame/PlatformState.h"

PlatformState& Platform()
{
    static PlatformState state;
    return state;
}
