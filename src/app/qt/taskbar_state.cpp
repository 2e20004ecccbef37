/*
 * Sets or clears _NET_WM_STATE_SKIP_TASKBAR on a window through the xcb connection Qt holds,
 * following the EWMH rules. A visible window gets a client message sent to the root window, which
 * the window manager acts on. A hidden one gets its _NET_WM_STATE property rewritten directly, so
 * the state is already there when the window is mapped.
 */
#include "app/qt/taskbar_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace lec {

namespace {

// xcb replies are allocated with malloc, so the reply holder frees them with free rather than
// delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }  // NOLINT: xcb replies come from malloc
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    // only_if_exists is 0, so the atom is created if missing. A failed request yields
    // XCB_ATOM_NONE.
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

void setSkipTaskbar(QWidget* window, bool skip) {
    // The native interface is null on platforms other than X11, which is how those platforms are
    // skipped.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (window->isVisible()) {
        // A mapped window: the window manager changes its state on request.
        constexpr std::uint32_t kRemove = 0;
        constexpr std::uint32_t kAdd = 1;
        constexpr std::uint32_t kFromApplication = 1;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        // The EWMH layout: word 0 is the action, word 1 the first state, word 2 a second state (0
        // for none) and word 3 the source, where 1 means a normal application.
        event.data.data32[0] = skip ? kAdd : kRemove;
        event.data.data32[1] = skipTaskbar;
        event.data.data32[2] = 0;
        event.data.data32[3] = kFromApplication;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // EWMH requires the request to go to the root window with these masks, so that the window
        // manager receives it.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        // Not mapped yet: the property it is mapped with (Qt adds its own
        // states to what it finds there).
        constexpr std::uint32_t kMostAtoms = 1024;
        // The length is counted in 32-bit units, so up to 1024 atoms are read.
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, kMostAtoms), nullptr));
        std::vector<xcb_atom_t> atoms;
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
            // The value length is in bytes. Example: 12 bytes hold 3 atoms.
            atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        // Removing before adding leaves exactly one copy when skip is set, and none when it is
        // cleared.
        atoms.erase(std::remove(atoms.begin(), atoms.end(), skipTaskbar), atoms.end());
        if (skip) {
            atoms.push_back(skipTaskbar);
        }
        // Replace mode writes the whole list, which is an empty list when no state remains.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(atoms.size()), atoms.data());
    }
    // xcb buffers requests. The flush sends them now rather than at Qt's next flush.
    xcb_flush(c);
}

}  // namespace lec
