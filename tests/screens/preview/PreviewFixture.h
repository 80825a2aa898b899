#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstanceOnlineFixture.h"
#include "UiHarness.h"
#include "toolkit/ControllerCallback.h"
#include "toolkit/KeyCodes.h"

class PreviewController;

// What an opener as the game's learns of a preview: it reads the result of the screen in the callback,
// while the controller lives.
struct Opener
{
    PreviewController* controller = nullptr;
    int closed = 0;
    bool wantedOpen = false;
    bool gotSave = false;
    bool viewStillShown = false;
};

class OpenerCallback : public ControllerCallback
{
public:
    explicit OpenerCallback(Opener& opener) : opener(opener) {}
    void ControllerClosed() override;

private:
    Opener& opener;
};

// A save preview opened on the program's client against the reference server, in the headless window
// harness.
class PreviewFixture : public InstanceOnlineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static Json::Value SeedWithReadableSave(int comments = 2);
    void Open(int id = 100, bool instantOpen = false);
    // Frames as the game runs them, until the condition holds; the downloads run on loopback. The
    // condition may act (turn a page), so it is asked once a frame and its answer kept.
    bool FramesUntil(const std::function<bool()>& condition);
    // The reads of the path; posting a comment goes to the same path.
    int CountRequests(const std::string& path) const;
    std::vector<std::string> ShownNow() const;

    std::unique_ptr<ui_test::UiHarness> harness;
    Opener opener;
    std::unique_ptr<PreviewController> controller;
};

bool Contains(const std::vector<std::string>& texts, const std::string& part);
