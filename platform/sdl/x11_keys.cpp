#include "platform/sdl/x11_keys.h"

#if defined(TAKORIN_NO_X11) || defined(TAKORIN_NO_XI)
// Built without the X input extension: SDL keeps the keys.
namespace x11keys {
bool attach(SDL_Window*, Handler) {
    return false;
}
void detach() {}
bool attached() {
    return false;
}
void take() {}
bool others_queued() {
    return false;
}
bool held_keys(Held&) {
    return false;
}
} // namespace x11keys
#else

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <poll.h>

namespace x11keys {
namespace {

struct KeysState {
    Display* display = nullptr;
    Window window = 0;
    Handler handle = nullptr;
    int opcode = 0;            // the input extension's major opcode
    unsigned alt = 0, num = 0; // the modifier bits of Alt and Num Lock
    bool error = false;        // the server refused a request while we set up
};
KeysState k;

// Key codes are Linux's plus 8 when keys whose symbols no layout changes sit where evdev
// puts them; the older XFree86 codes differ for the grey keys.
bool evdev_key_codes(Display* display) {
    constexpr struct {
        unsigned code;
        KeySym sym;
    } probes[] = {{9, XK_Escape}, {65, XK_space}, {110, XK_Home}, {111, XK_Up}, {119, XK_Delete}};
    for (const auto& p : probes)
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(p.code), 0, 0) != p.sym) return false;
    return true;
}

// The modifier bit that a key of SYM sets, or 0.
unsigned modifier_of(Display* display, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map) return 0;
    unsigned mask = 0;
    for (int m = 0; m < 8 && code; ++m)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[m * map->max_keypermod + i] == code) mask = 1u << m;
    XFreeModifiermap(map);
    return mask;
}

int note_error(Display*, XErrorEvent*) {
    k.error = true;
    return 0;
}

// Calls that the server may refuse, with refusals noted rather than ending the program.
template <typename Calls> bool without_error(Calls calls) {
    XSync(k.display, False);
    k.error = false;
    XErrorHandler before = XSetErrorHandler(note_error);
    const bool done = calls();
    XSync(k.display, False);
    XSetErrorHandler(before);
    return done && !k.error;
}

// Key presses as input extension events on the window, added to what SDL selected there;
// then the window's core key events no more. True when the server took it.
bool select_presses() {
    int event = 0, error = 0;
    if (!XQueryExtension(k.display, "XInputExtension", &k.opcode, &event, &error)) return false;
    const bool selected = without_error([] {
        int major = 2, minor = 2; // what SDL asks for: a second, different version is an error
        if (XIQueryVersion(k.display, &major, &minor) != Success || major < 2) return false;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        int count = 0;
        if (XIEventMask* had = XIGetSelectedEvents(k.display, k.window, &count)) {
            for (int i = 0; i < count; ++i)
                if (had[i].deviceid == XIAllMasterDevices)
                    for (int b = 0; b < had[i].mask_len && b < static_cast<int>(sizeof bits); ++b)
                        bits[b] = had[i].mask[b];
            XFree(had);
        }
        XISetMask(bits, XI_KeyPress);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
        XISelectEvents(k.display, k.window, &mask, 1);
        return true;
    });
    if (!selected) return false;
    XWindowAttributes a{};
    if (XGetWindowAttributes(k.display, k.window, &a))
        XSelectInput(k.display, k.window, a.your_event_mask & ~(KeyPressMask | KeyReleaseMask));
    return true;
}

bool is_press(const XEvent& event) {
    return event.type == GenericEvent && event.xcookie.extension == k.opcode &&
           event.xcookie.evtype == XI_KeyPress;
}

Bool is_window_press(Display*, XEvent* event, XPointer) {
    return is_press(*event);
}

void hand_over(const XIDeviceEvent& e) {
    if (e.event != k.window || !k.handle) return;
    const unsigned held = static_cast<unsigned>(e.mods.effective);
    const unsigned locked = static_cast<unsigned>(e.mods.locked);
    k.handle({e.detail - 8, (e.flags & XIKeyRepeat) != 0, (held & ShiftMask) != 0,
              (held & ControlMask) != 0, k.alt && (held & k.alt) != 0, (locked & LockMask) != 0,
              k.num && (locked & k.num) != 0});
}

// A press that SDL read along with other events comes as a window system event, its data
// there only while the watch runs.
int watch(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (is_press(x) && x.xcookie.data)
        hand_over(*static_cast<const XIDeviceEvent*>(x.xcookie.data));
    return 0;
}

// True when the server has sent something (or a signal came).
bool readable() {
    pollfd p{ConnectionNumber(k.display), POLLIN, 0};
    return poll(&p, 1, 0) != 0;
}

} // namespace

bool attach(SDL_Window* window, Handler handle) {
    detach();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (!display || !evdev_key_codes(display)) return false;
    k.display = display;
    k.window = info.info.x11.window;
    if (!select_presses()) {
        k = KeysState{};
        return false;
    }
    k.handle = handle;
    k.alt = modifier_of(display, XK_Alt_L);
    k.num = modifier_of(display, XK_Num_Lock);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(watch, nullptr);
    return true;
}

void detach() {
    if (!k.display) return;
    SDL_DelEventWatch(watch, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    k = KeysState{};
}

bool attached() {
    return k.display != nullptr;
}

void take() {
    if (!k.display) return;
    // Xlib would try to read the connection at every look; most looks come when nothing
    // has arrived, which a poll of the connection tells for less.
    XEvent event;
    while (XEventsQueued(k.display, QueuedAlready) > 0 || readable()) {
        if (!XCheckIfEvent(k.display, &event, is_window_press, nullptr)) return;
        if (XGetEventData(k.display, &event.xcookie)) {
            hand_over(*static_cast<const XIDeviceEvent*>(event.xcookie.data));
            XFreeEventData(k.display, &event.xcookie);
        }
    }
}

bool others_queued() {
    return k.display && XEventsQueued(k.display, QueuedAlready) > 0;
}

bool held_keys(Held& out) {
    if (!k.display) return false;
    char keys[32];
    XQueryKeymap(k.display, keys);
    // Linux code c is X key code c + 8: the bits shift down by a byte.
    out = Held{};
    for (int i = 1; i < 32; ++i) out.held[i - 1] = static_cast<uint8_t>(keys[i]);
    XkbStateRec state{};
    if (XkbGetState(k.display, XkbUseCoreKbd, &state) != Success) return false;
    out.caps = (state.locked_mods & LockMask) != 0;
    out.num = k.num && (state.locked_mods & k.num) != 0;
    return true;
}

} // namespace x11keys
#endif
