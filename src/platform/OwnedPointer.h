#pragma once

// Hands ownership of replacement to held, deleting what held owned before. Handing back the pointer
// already held changes nothing.
template <typename Owned> void ReplaceOwned(Owned*& held, Owned* replacement)
{
    if (replacement != held)
    {
        delete held;
        held = replacement;
    }
}
