/*
 * Empty defaults let a listener override just the notifications it needs.
 */
#include "toolkit/TaskListener.h"

void TaskListener::NotifyDone(Task*) {}
void TaskListener::NotifyError(Task*) {}
void TaskListener::NotifyProgress(Task*) {}
void TaskListener::NotifyStatus(Task*) {}
TaskListener::~TaskListener() = default;
