/*
 * Defines Snapshot's virtual destructor out of line; the vectors free their own storage.
 */
#include "physics/Snapshot.h"

Snapshot::~Snapshot() = default;
