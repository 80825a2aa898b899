#include "app/frame/X11Clipboard.h"

#include <X11/Xatom.h>
#include <cstdio>

#include "app/frame/FrameRateAverages.h"
#include "app/frame/InputDispatch.h"
#include "app/frame/LoopServices.h"

namespace
{
// The version of the window-manager information the clipboard was written against.
constexpr Uint8 kWmInfoMajor = 1;
constexpr Uint8 kWmInfoMinor = 2;
constexpr Uint8 kWmInfoPatch = 15;
constexpr int kTextFormat = 8;
constexpr int kAtomFormat = 32;
constexpr uint32_t kWaitStepMs = 1;

// Errors of an answer that X could not store, dropped: SDL's handler would end the program on them.
int DropAnswerError(Display*, XErrorEvent*)
{
    return 0;
}

// The property data X handed out, freed on every way out.
class PropertyData
{
public:
    ~PropertyData()
    {
        if (data)
            XFree(data);
    }
    unsigned char* data = nullptr;
};
} // namespace

X11Clipboard::X11Clipboard(uint32_t answerWaitMs) : answerWaitMs(answerWaitMs) {}

bool X11Clipboard::Prepare()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    x11Info = SDL_SysWMinfo{};
    x11Info.version.major = kWmInfoMajor;
    x11Info.version.minor = kWmInfoMinor;
    x11Info.version.patch = kWmInfoPatch;
    // Other video drivers give no X11 display; the clipboard then stays inert rather than calling
    // lock functions that are not there.
    if (SDL_GetWMInfo(&x11Info) != 1 || x11Info.subsystem != SDL_SYSWM_X11 || !x11Info.info.x11.display ||
        !x11Info.info.x11.lock_func || !x11Info.info.x11.unlock_func)
        return ready = false;
    Display* display = x11Info.info.x11.display;
    Lock();
    clipboardAtom = XInternAtom(display, "CLIPBOARD", False);
    targetsAtom = XInternAtom(display, "TARGETS", False);
    utf8StringAtom = XInternAtom(display, "UTF8_STRING", False);
    Unlock();
    return ready = clipboardAtom != None;
}

void X11Clipboard::SetClipboardText(const std::string& text)
{
    if (!ready)
        return;
    offeredText = text;
    Lock();
    XSetSelectionOwner(x11Info.info.x11.display, clipboardAtom, x11Info.info.x11.window, CurrentTime);
    XFlush(x11Info.info.x11.display);
    Unlock();
}

void X11Clipboard::AnswerRequest(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    Display* display = x11Info.info.x11.display;
    // A requestor may be gone before its answer, or name no property to store it in: X then reports an
    // error, which is the requestor's loss only. Errors of earlier requests still reach SDL's handler.
    XSync(display, False);
    const XErrorHandler previousHandler = XSetErrorHandler(DropAnswerError);
    if (request.target == targetsAtom)
    {
        const Atom targets[] = {targetsAtom, XA_STRING, utf8StringAtom};
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, kAtomFormat, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 3);
    }
    else if (request.target == XA_STRING || request.target == utf8StringAtom)
    {
        // The terminating zero byte is offered with the text; c_str() provides it.
        XChangeProperty(display, request.requestor, request.property, request.target, kTextFormat,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(offeredText.c_str()),
                        static_cast<int>(offeredText.size() + 1));
    }
    else
    {
        reply.xselection.property = None;
    }
    XSendEvent(display, request.requestor, False, 0, &reply);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
}

void X11Clipboard::ServeSystemEvent(const SDL_SysWMmsg& message)
{
    if (!ready || message.subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& event = message.event.xevent;
    Lock();
    if (event.type == SelectionClear)
        offeredText.clear();
    else if (event.type == SelectionRequest)
        AnswerRequest(event.xselectionrequest);
    Unlock();
}

bool X11Clipboard::IsAnswerToUs(const SDL_Event& event) const
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& xevent = event.syswm.msg->event.xevent;
    return xevent.type == SelectionNotify && xevent.xselection.requestor == x11Info.info.x11.window;
}

// Every other event keeps reaching the windows meanwhile, the program's own selection requests among
// them, which is how a paste of the program's own text is answered.
bool X11Clipboard::WaitForAnswer()
{
    LoopServices& services = ActiveLoopServices();
    const uint32_t start = services.Ticks();
    for (;;)
    {
        SDL_Event event;
        while (services.NextEvent(event))
        {
            if (IsAnswerToUs(event))
                return true;
            DispatchEvent(event);
        }
        if (ElapsedTicks(start, services.Ticks()) >= static_cast<int>(answerWaitMs))
            return false;
        services.Delay(kWaitStepMs);
    }
}

std::string X11Clipboard::ReadAnswer()
{
    Display* display = x11Info.info.x11.display;
    const Window window = x11Info.info.x11.window;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesLeft = 0;
    {
        PropertyData probe;
        XGetWindowProperty(display, window, clipboardAtom, 0, 0, False, AnyPropertyType, &type, &format,
                           &items, &bytesLeft, &probe.data);
    }
    if (bytesLeft == 0)
        return std::string();
    PropertyData whole;
    // The length is counted in 32-bit units, so asking for the byte count covers the whole property.
    if (XGetWindowProperty(display, window, clipboardAtom, 0, static_cast<long>(bytesLeft), False,
                           AnyPropertyType, &type, &format, &items, &bytesLeft, &whole.data) != Success ||
        !whole.data)
    {
        std::printf("Failed to pull from clipboard\n");
        return "?";
    }
    // X terminates the data it returns with a zero byte, so the text ends at the first one either way.
    std::string text(reinterpret_cast<const char*>(whole.data));
    XDeleteProperty(display, window, clipboardAtom);
    return text;
}

std::string X11Clipboard::GetClipboardText()
{
    if (!ready || pasting)
        return std::string();
    Display* display = x11Info.info.x11.display;
    Lock();
    if (XGetSelectionOwner(display, clipboardAtom) == None)
    {
        Unlock();
        return std::string();
    }
    XConvertSelection(display, clipboardAtom, utf8StringAtom, clipboardAtom, x11Info.info.x11.window,
                      CurrentTime);
    XFlush(display);
    Unlock();

    pasting = true;
    const bool answered = WaitForAnswer();
    pasting = false;
    if (!answered)
        return std::string();
    Lock();
    std::string text = ReadAnswer();
    Unlock();
    return text;
}
