#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdint>
#include <string>

#include "toolkit/Clipboard.h"

// The CLIPBOARD selection of the X server that SDL's window lives on: copied text is offered to other
// X11 programs, and pasted text is asked of whichever program owns the selection (this one included).
// Only the CLIPBOARD selection is used, never PRIMARY. Main thread only; every group of Xlib calls runs
// under SDL's display lock, because SDL reads events on the same connection.
class X11Clipboard : public ui::Clipboard
{
public:
    // How long a paste waits for the owner's answer before it gives up with the empty text.
    static constexpr uint32_t kDefaultAnswerWaitMs = 2000;

    explicit X11Clipboard(uint32_t answerWaitMs = kDefaultAnswerWaitMs);

    // Enables SDL's window-manager events and looks up the X11 display, the window and the three
    // atoms. False (and every operation then does nothing) when the video driver is not X11's.
    bool Prepare();

    // Takes the selection and serves the text until another program takes it.
    void SetClipboardText(const std::string& text) override;
    // The owner's text as UTF8_STRING, up to its first zero byte. While waiting for the answer every
    // other event is dispatched as the frame loop would; a paste started meanwhile gives the empty text
    // at once. Empty when nobody owns the selection, the owner refuses or does not answer in time; "?"
    // when the answer cannot be read.
    std::string GetClipboardText() override;

    // Serves one X event that SDL passed on: a request for the offered text, or the loss of the
    // selection. Other events are ignored.
    void ServeSystemEvent(const SDL_SysWMmsg& message);

    // What is offered now; empty once another program took the selection.
    const std::string& OfferedText() const { return offeredText; }

private:
    uint32_t answerWaitMs;
    bool ready = false;
    bool pasting = false;
    SDL_SysWMinfo x11Info{};
    Atom clipboardAtom = None;
    Atom targetsAtom = None;
    Atom utf8StringAtom = None;
    std::string offeredText;

    void Lock() const { x11Info.info.x11.lock_func(); }
    void Unlock() const { x11Info.info.x11.unlock_func(); }
    void AnswerRequest(const XSelectionRequestEvent& request);
    bool IsAnswerToUs(const SDL_Event& event) const;
    bool WaitForAnswer();
    std::string ReadAnswer();
};
