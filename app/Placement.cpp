// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#if defined(BRIVANTO_HAS_XCB) && QT_CONFIG(xcb)
#include <QByteArray>
#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

#include <optional>

namespace brivanto {
namespace {

#if defined(BRIVANTO_HAS_XCB) && QT_CONFIG(xcb)

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property, empty when it has none.
QList<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << data[i];
    return values;
}

// An X window manager frames a window only when it is mapped, but it tells
// the frame beforehand when asked (_NET_REQUEST_FRAME_EXTENTS): the window is
// then placed once, frame and all, and never moves after it appears.
std::optional<QMargins> frameFromWindowManager(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (!screen || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !cardinals(connection, screen->root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM)
             .contains(request))
        return std::nullopt;

    const auto id = xcb_window_t(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The answer is a property on the window; a window manager that lets it
    // wait too long gets the window placed without it.
    const QDeadlineTimer deadline(250);
    do {
        const QList<quint32> sides = cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4) // left, right, top, bottom
            return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    } while (!deadline.hasExpired());
    return std::nullopt;
}

#else

std::optional<QMargins> frameFromWindowManager(QWidget&) {
    return std::nullopt;
}

#endif

// Elsewhere the platform knows the frame once the native window exists.
QMargins frameOf(QWidget& window) {
    if (const std::optional<QMargins> frame = frameFromWindowManager(window))
        return *frame;
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

void centreOnScreen(QWidget& window) {
    window.winId(); // the native window, not yet shown, to ask about its frame
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    QRect whole = QRect(QPoint(), window.size()).marginsAdded(frame);
    whole.moveCenter(screen->availableGeometry().center());
#ifdef Q_OS_WIN
    // Windows places a window that exists by its frame's outer corner.
    window.move(whole.topLeft());
#else
    // X places a window that exists by its client area's corner.
    window.move(whole.marginsRemoved(frame).topLeft());
#endif
}

} // namespace brivanto
