#pragma once

#include "toolkit/ControllerCallback.h"

namespace screens_test
{
// Counts the closings a screen's controller reports into a counter the test keeps.
class CountingCallback : public ControllerCallback
{
public:
    explicit CountingCallback(int& closed) : closed(closed) {}
    void ControllerClosed() override { ++closed; }

private:
    int& closed;
};
} // namespace screens_test
